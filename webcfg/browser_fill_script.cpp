// The script that fills an agent page in the hidden browser: it lists the page's documents, then fills and
// submits one form per run. The first call of a document defines the function in its script world; later
// calls only name it, so the page's script is sent and compiled once.
#include "webcfg/browser_fill_script.h"

namespace {

// One function of one argument: the call's data as Base64 of its JSON text, so that no character of a
// setting can end a string literal or reach the script's text. Form, collection and element properties
// are read through the prototypes, since an element named "submit", "elements", "target", "action" or
// "forms" hides the object's own property. Every loop is bounded by the call's bounds, not by what the page
// says its lengths are.
const char kScript[] = R"JS(
(pembroskFill = function (data) {
  'use strict';
  var bytes = Uint8Array.from(atob(data), function (c) { return c.charCodeAt(0); });
  var args = JSON.parse(new TextDecoder('utf-8').decode(bytes));
  var plan = args.plan;
  var bounds = args.bounds;

  // Every answer says when it was made by the document's clock (and which clock that is), so that the
  // caller can tell when a form was submitted.
  function answer(o) {
    o.clock = { origin: performance.timeOrigin, now: performance.now() };
    return JSON.stringify(o);
  }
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
  function elementsOf(w, form) {
    return getter(w.HTMLFormElement.prototype, 'elements').call(form);
  }
  function clip(s) {
    return String(s).slice(0, bounds.text);
  }
  function ownUrl(u) {
    try { return new URL(u).origin === args.origin; } catch (e) { return false; }
  }
  // The document's own address, or, for a frame still at about:blank or about:srcdoc, the origin it took
  // from its parent.
  function foreignDocument(w, d) {
    var u = getter(w.Document.prototype, 'URL').call(d);
    if (u === 'about:blank' || u === 'about:srcdoc') return w.origin === args.origin ? null : clip(u);
    return ownUrl(u) ? null : clip(u);
  }
  // The form's action as the browser resolves it (the document's address for an empty one).
  function foreignAction(w, form) {
    var a = getter(w.HTMLFormElement.prototype, 'action').call(form);
    return ownUrl(a) ? null : clip(a);
  }
  function Over(what) { this.over = what; }
  function Left(url) { this.left = url; }
  // Frames by index, depth first: every frame's document before the document that holds it.
  function survey(w, path, out, seen) {
    var d = documentOf(w);
    if (!d) return;
    if (++seen.documents > bounds.documents) throw new Over('documents');
    var foreign = foreignDocument(w, d);
    if (foreign !== null) throw new Left(foreign);
    if (plan.frames) {
      var n = w.length;
      for (var i = 0; i < n; ++i) {
        var f = null;
        try { f = w.frames[i]; } catch (e) { f = null; }
        if (f) survey(f, path.concat([i]), out, seen);
      }
    }
    var forms = formsOf(w, d);
    var count = forms.length;
    if (count > bounds.forms) throw new Over('forms');
    seen.steps += count;
    if (seen.steps > bounds.steps) throw new Over('steps');
    for (var k = 0; k < count; ++k) {
      if (elementsOf(w, forms[k]).length > bounds.elements) throw new Over('elements');
      var action = foreignAction(w, forms[k]);
      if (action !== null) throw new Left(action);
    }
    out.push({ path: path, forms: count });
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
  // The row's script in the page's main world of the form's document: the agent's own functions live there.
  function runInPage(d, source) {
    try {
      var s = d.createElement('script');
      s.text = source;
      (d.head || d.body || d.documentElement).appendChild(s);
      s.remove();
    } catch (e) { }
  }

  // A hidden frame of that name to submit into: made once, by the survey, since making a frame waits for the
  // browser; the page may have taken it away since.
  function sinkIn(w, d, name) {
    var found = w.Document.prototype.getElementsByName.call(d, name);
    for (var i = 0; i < found.length; ++i)
      if (found[i] instanceof w.HTMLIFrameElement) return;
    var sink = d.createElement('iframe');
    sink.name = name;
    sink.style.display = 'none';
    (d.body || d.documentElement).appendChild(sink);
  }
  // The plan's rows by folded name, each list in the plan's order: an element meets only the rows of its
  // name.
  function rowsByName() {
    var byName = new Map();
    for (var r = 0; r < plan.rows.length; ++r) {
      var row = plan.rows[r];
      row.foldedType = fold(row.type);
      var key = fold(row.name);
      var list = byName.get(key);
      if (!list) byName.set(key, list = []);
      list.push(row);
    }
    return byName;
  }
  // Fills form index of the document at path by the plan and submits it into the hidden frame named target.
  function fillForm(path, index, target) {
    var w = windowAt(path);
    var d = w && documentOf(w);
    if (!d) return { found: false };
    var foreign = foreignDocument(w, d);
    if (foreign !== null) return { left: foreign };
    var forms = formsOf(w, d);
    if (index >= forms.length) return { found: false };
    var form = forms[index];
    var proto = w.HTMLFormElement.prototype;
    var elements = elementsOf(w, form);
    if (elements.length > bounds.elements) return { over: 'elements' };
    var rowsOf = rowsByName();
    var submit = true;
    var puts = 0;
    for (var j = 0; j < elements.length && j < bounds.elements; ++j) {
      var el = elements[j];
      var name = el.name, value = el.value, type = el.type;
      if (name === undefined || value === undefined || type === undefined) continue;
      var rows = rowsOf.get(fold(text(name)));
      if (!rows) continue;
      type = fold(text(type));
      value = text(value);
      for (var r = 0; r < rows.length; ++r) {
        var row = rows[r];
        if (row.foldedType !== type) continue;
        if (row.test) {
          var same = leadingNumber(value) === row.operand;
          if (row.test === 'numEq' ? !same : same) continue;
        }
        if (row.hold) {
          submit = false;
          continue;
        }
        try { el.value = row.value; ++puts; } catch (e) { }
        if (row.script) runInPage(d, row.script);
      }
    }
    if (plan.submit === 'positionBelowElementsMinusOne' && !(index < elements.length - 1)) submit = false;
    if (submit) {
      // The page's own scripts may have moved the document or the action since the survey.
      foreign = foreignDocument(w, d) || foreignAction(w, form);
      if (foreign) return { left: foreign };
      // A frame of its own to submit into keeps this document, and so the next form, in place.
      sinkIn(w, d, target);
      w.Element.prototype.setAttribute.call(form, 'target', target);
      proto.submit.call(form);
      return { found: true, submitted: true, puts: puts, at: performance.now() };
    }
    return { found: true, submitted: false, puts: puts };
  }

  if (args.op === 'survey') {
    var docs = [];
    try {
      survey(window, [], docs, { documents: 0, steps: 0 });
    } catch (e) {
      if (e instanceof Over || e instanceof Left) return answer(e);
      throw e;
    }
    // Step n submits into the frame named sinks + n.
    for (var k = 0, n = 0; args.sinks && k < docs.length; ++k) {
      var sw = windowAt(docs[k].path);
      var sd = sw && documentOf(sw);
      for (var f = 0; f < docs[k].forms; ++f, ++n)
        if (sd) sinkIn(sw, sd, args.sinks + n);
    }
    return answer({ docs: docs });
  }
  // True once every named frame that a form was submitted into holds the agent's answer.
  if (args.op === 'answered') {
    var sinks = args.sinks;
    for (var s = 0; s < sinks.length; ++s) {
      var sw = windowAt(sinks[s].path);
      var sd = sw && documentOf(sw);
      if (!sd) continue;
      var found = sd.getElementsByName(sinks[s].target);
      if (!found.length) continue;
      try {
        var reply = found[0].contentDocument;
        if (reply && (reply.URL === 'about:blank' || reply.readyState !== 'complete'))
          return answer({ done: false });
      } catch (e) { }
    }
    return answer({ done: true });
  }

  if (args.op === 'form') return answer(fillForm(args.path, args.form, args.target));
  return answer({});
})
)JS";

// The call of the function a document's script world already holds; a world without it answers this.
const char kMissing[] = "pembrosk: no fill function";

}  // namespace

QString BrowserFillCall(const QByteArray& base64, bool bDefine) {
    const QString arg = "(\"" + QString::fromLatin1(base64) + "\")";
    if (bDefine) return QString::fromLatin1(kScript) + arg;
    // Only the world's own property counts: an element or frame the page names so is seen by every world.
    return QString(
               "(function (f) { return f && typeof f.value === 'function' ? f.value%1 : '%2'; })"
               "(Object.getOwnPropertyDescriptor(globalThis, 'pembroskFill'))")
        .arg(arg, QLatin1String(kMissing));
}

bool IsMissingFillFunction(const QVariant& answer) {
    return answer.userType() == QMetaType::QString && answer.toString() == QLatin1String(kMissing);
}
