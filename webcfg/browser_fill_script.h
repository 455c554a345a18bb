// The page script of the hidden browser's form filling.
#pragma once

// A function expression to call with one string: Base64 of the JSON of the call. Every call carries "plan",
// "origin" (the device's own "http://host[:port]") and "bounds" ({documents, forms, elements, steps, text});
// each answers a JSON text:
//   {"op":"survey"}: the page's documents in filling order, {"docs":[{path: frame indexes, forms: count}]};
//     with "sinks":prefix it also makes the hidden frame named prefix + n that step n submits into;
//   {"op":"form","path":[...],"form":i,"target":name}: fills form i of that document by the plan and
//     submits it into the hidden frame of that name (made if missing), {found, submitted, puts, at}, at the
//     time that was
//     done in milliseconds since the epoch;
//   {"op":"answered","sinks":[{path, target}]}: {"done": true} once each of those frames holds its answer.
// A survey or form that finds a document or a form action of another origin answers {"left": url} and
// submits nothing; one past a bound answers {"over": "documents"|"forms"|"elements"|"steps"}.
// Runs in an isolated world of its own: the page's prototypes and globals are not the script's. A row's
// page script runs in the page's main world, in the form's own document, right after its put.
const char* BrowserFillScript();
