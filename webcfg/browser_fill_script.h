// The page script of the hidden browser's form filling.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

// The script of one call: the fill function called with one string, Base64 of the JSON of the call. With
// bDefine the script holds the function and keeps it in the document's script world (as pembroskFill);
// without, it calls the one kept there, and a world that holds none answers what IsMissingFillFunction
// tells (the document was replaced since): the caller then sends the call again with bDefine.
// Every call carries "plan", "origin" (the device's own "http://host[:port]") and "bounds" ({documents,
// forms, elements, steps, text}); each answers a JSON text:
//   {"op":"survey"}: the page's documents in filling order, {"docs":[{path: frame indexes, forms: count}]};
//     with "sinks":prefix it also makes the hidden frame named prefix + n that step n submits into;
//   {"op":"form","path":[...],"form":i,"target":name}: fills form i of that document by the plan and
//     submits it into the hidden frame of that name (made if missing), {found, submitted, puts, at}, at the
//     document's clock just after the submit;
//   {"op":"answered","sinks":[{path, target}]}: {"done": true} once each of those frames holds its answer.
// Every answer also holds "clock": {origin, now}, the document's clock (performance.timeOrigin, which tells
// one document's clock from another's) and its reading as the answer was made, in milliseconds.
// A survey or form that finds a document or a form action of another origin answers {"left": url} and
// submits nothing; one past a bound answers {"over": "documents"|"forms"|"elements"|"steps"}.
// Runs in an isolated world of its own: the page's prototypes and globals are not the script's, and the
// page never sees the kept function. A row's page script runs in the page's main world, in the form's own
// document, right after its put.
QString BrowserFillCall(const QByteArray& base64, bool bDefine);
bool IsMissingFillFunction(const QVariant& answer);
