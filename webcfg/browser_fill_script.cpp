// The script that fills an agent page in the hidden browser: it lists the page's documents, then fills and
// submits one form per run.
#include "webcfg/browser_fill_script.h"

namespace {

// One function of one argument: the call's data as Base64 of its JSON text, so that no character of a
// setting can end a string literal or reach the script's text. Form, collection and element properties
// are read through the prototypes, since an element named "submit", "elements", "target" or "forms" hides
// the object's own property. Runs in the page's main world, so that a row's page script finds the agent's
// own functions.
const char kScript[] = R"JS(
(function (data) {
  'use strict';
  var bytes = Uint8Array.from(atob(data), function (c) { return c.charCodeAt(0); });
  var args = JSON.parse(new TextDecoder('utf-8').decode(bytes));
  var plan = args.plan;

  function fold(s) {
    return s.replace(/[A-Z]/g, function (c) { return String.fromCharCode(c.charCodeAt(0) + 32); });
  }
  function documentOf(w) {
    try { return w.document || null; } catch (e) { return null; }
  }
  function getter(proto, name) {
    return Object.getOwnPropertyDescriptor(proto, name).get;
  }
  function formsOf(w, d) {
    return getter(w.Document.prototype, 'forms').call(d);
  }
  // Frames by index, depth first: every frame's document before the document that holds it.
  function survey(w, path, out) {
    var d = documentOf(w);
    if (!d) return;
    if (plan.frames) {
      var n = w.length;
      for (var i = 0; i < n; ++i) {
        var f = null;
        try { f = w.frames[i]; } catch (e) { f = null; }
        if (f) survey(f, path.concat([i]), out);
      }
    }
    out.push({ path: path, forms: formsOf(w, d).length });
  }
  function windowAt(path) {
    var w = window;
    for (var i = 0; i < path.length; ++i) {
      try { w = w.frames[path[i]]; } catch (e) { return null; }
      if (!w) return null;
    }
    return w;
  }
  function text(v) {
    return v === null ? 'NULL' : String(v);
  }
  function leadingNumber(s) {
    var n = parseInt(s, 10);
    return isNaN(n) ? 0 : n;
  }

  if (args.op === 'survey') {
    var docs = [];
    survey(window, [], docs);
    return docs;
  }
  // True once every named frame that a form was submitted into holds the agent's answer.
  if (args.op === 'answered') {
    for (var s = 0; s < args.sinks.length; ++s) {
      var sw = windowAt(args.sinks[s].path);
      var sd = sw && documentOf(sw);
      if (!sd) continue;
      var found = sd.getElementsByName(args.sinks[s].target);
      if (!found.length) continue;
      try {
        var answer = found[0].contentDocument;
        if (answer && (answer.URL === 'about:blank' || answer.readyState !== 'complete')) return false;
      } catch (e) { }
    }
    return true;
  }

  var w = windowAt(args.path);
  var d = w && documentOf(w);
  if (!d) return { found: false };
  var forms = formsOf(w, d);
  if (args.form >= forms.length) return { found: false };
  var form = forms[args.form];
  var proto = w.HTMLFormElement.prototype;
  var elements = getter(proto, 'elements').call(form);
  var rows = plan.rows;
  var submit = true;
  var puts = 0;
  for (var j = 0; j < elements.length; ++j) {
    var el = elements[j];
    var name = el.name, value = el.value, type = el.type;
    if (name === undefined || value === undefined || type === undefined) continue;
    name = fold(text(name));
    type = fold(text(type));
    value = text(value);
    for (var r = 0; r < rows.length; ++r) {
      var row = rows[r];
      if (fold(row.name) !== name || fold(row.type) !== type) continue;
      if (row.test) {
        var same = leadingNumber(value) === row.operand;
        if (row.test === 'numEq' ? !same : same) continue;
      }
      if (row.hold) {
        submit = false;
        continue;
      }
      try { el.value = row.value; ++puts; } catch (e) { }
      if (row.script) {
        try { w.eval(row.script); } catch (e) { }
      }
    }
  }
  if (plan.submit === 'positionBelowElementsMinusOne' && !(args.form < elements.length - 1)) submit = false;
  if (submit) {
    // A form of its own to submit into keeps this document, and so the next form, in place.
    var sink = d.createElement('iframe');
    sink.name = args.target;
    sink.style.display = 'none';
    (d.body || d.documentElement).appendChild(sink);
    w.Element.prototype.setAttribute.call(form, 'target', args.target);
    proto.submit.call(form);
  }
  return { found: true, submitted: submit, puts: puts };
})
)JS";

}  // namespace

const char* BrowserFillScript() { return kScript; }
