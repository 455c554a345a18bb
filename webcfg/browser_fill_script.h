// The page script of the hidden browser's form filling.
#pragma once

// A function expression to call with one string: Base64 of the JSON {"op":"survey","plan":...}, which lists
// the page's documents as [{path: frame indexes, forms: count}] in filling order, or
// {"op":"form","plan":...,"path":[...],"form":i,"target":name}, which fills form i of that document by the
// plan and submits it into a new hidden frame of that name, returning {found, submitted, puts}, or
// {"op":"answered","plan":...,"sinks":[{path, target}]}, true once each of those frames holds its answer.
const char* BrowserFillScript();
