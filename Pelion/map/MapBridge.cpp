/*
 * Holds the script that runs beside the map and turns native text into literals for calls into it.
 * The script reports a finished load to the host; a scan then walks the frames, attaches the mouse
 * and drag listeners, gives each map item a number and returns the measurements with the item
 * list. Those numbers index one shared array, so later image and text changes by number depend on
 * the latest scan, and a new scan or a disconnect empties the array. Changes by recorder and
 * channel search the document again and need no numbers.
 */
#include "Pelion/map/MapBridge.h"

#include <cstdio>

namespace pelion::map {

namespace {

// Calls to the program: complete; dblclick, mouseover (has element, id, type, nvr-ip,
// channel-id, point); dragstart (the same and href). The browser's own drag never runs: the view
// starts its own.
constexpr char16_t kScript[] = uR"JS(
var wqMap = (function () {
  'use strict';
  var connected = [], elements = [], ids = new Map();
  var kinds = { 'channel': 1, 'channel-di': 1, 'channel-do': 1 };
  function attr(el, name) {
    var v = el && el.getAttribute ? el.getAttribute(name) : null;
    return typeof v === 'string' ? v : '';
  }
  function same(a, b) { return a.toLowerCase() === b.toLowerCase(); }
  function idOf(el) {
    var i = ids.get(el);
    if (i === undefined) { i = elements.length; elements.push(el); ids.set(el, i); }
    return i;
  }
  function describe(el) {
    return [String(idOf(el)), attr(el, 'type'), attr(el, 'nvr-ip'), attr(el, 'channel-id'), attr(el, 'point')];
  }
  function source(ev) {
    var el = ev.srcElement || ev.target;
    while (el && el.nodeType !== 1) el = el.parentNode;
    return el;
  }
  function send(name, ev, withHref) {
    var el = source(ev);
    var args = [name, el ? '1' : '0'].concat(el ? describe(el) : ['', '', '', '', '']);
    if (withHref) args.push(el ? attr(el, 'href') : '');
    wqHost.call.apply(null, args);
  }
  function onDblClick(ev) { send('dblclick', ev, false); }
  function onMouseOver(ev) { send('mouseover', ev, false); }
  function onDragStart(ev) { ev.preventDefault(); send('dragstart', ev, true); }
  var sinks = [['dblclick', onDblClick], ['mouseover', onMouseOver], ['dragstart', onDragStart]];
  function frameDocument(frame) {
    try { return frame.contentDocument || null; } catch (e) { return null; }
  }
  function connect(doc) {
    var frames = doc.getElementsByTagName('iframe');
    for (var i = 0; i < frames.length; ++i) {
      var d = frameDocument(frames[i]);
      if (!d) continue;
      connect(d);
      sinks.forEach(function (s) { d.addEventListener(s[0], s[1], true); });
      connected.push(d);
    }
  }
  function disconnect() {
    connected.forEach(function (d) {
      sinks.forEach(function (s) { d.removeEventListener(s[0], s[1], true); });
    });
    connected = []; elements = []; ids = new Map();
  }
  function mapDocument() {
    try { return window.frames.length ? window.frames[0].document : null; } catch (e) { return null; }
  }
  function scan() {
    disconnect();
    connect(document);
    var d = mapDocument();
    if (!d || !d.body) return [0];
    // The map is measured at its own size, whatever zoom it is shown at.
    var root = d.documentElement, zoomed = root ? root.style.zoom : '';
    if (root) root.style.zoom = '';
    var body = d.body, all = d.getElementsByTagName('*'), items = [], right = 0, bottom = 0;
    for (var i = 0; i < all.length; ++i) {
      var el = all[i];
      if (kinds[attr(el, 'type').toLowerCase()]) {
        if (el.style) el.style.cursor = 'pointer';
        items.push(describe(el));
      }
      var tag = el.tagName.toLowerCase();
      if (tag !== 'body' && tag !== 'p' && tag !== 'marquee' && body.contains(el) && typeof el.offsetLeft === 'number') {
        right = Math.max(right, el.offsetLeft + el.offsetWidth);
        bottom = Math.max(bottom, el.offsetTop + el.offsetHeight);
      }
    }
    var measured = [1, body.scrollWidth, body.scrollHeight, right, bottom, body.clientLeft, body.clientTop, items];
    if (root) root.style.zoom = zoomed;
    return measured;
  }
  function setImage(el, name) {
    var v = attr(el, name);
    if (v) el.setAttribute('src', v);
  }
  function setImages(list) {
    list.forEach(function (p) { if (elements[p[0]]) setImage(elements[p[0]], p[1]); });
  }
  function setText(id, text) {
    var el = elements[id];
    if (el) { el.setAttribute('alt', text); el.setAttribute('title', text); }
  }
  function eachElement(fn) {
    var d = mapDocument();
    if (!d) return;
    var all = d.getElementsByTagName('*');
    for (var i = 0; i < all.length; ++i) fn(all[i]);
  }
  function updateChannel(recorder, channel, name) {
    eachElement(function (el) {
      if (same(attr(el, 'type'), 'channel') && same(attr(el, 'channel-id'), channel) && same(attr(el, 'nvr-ip'), recorder))
        setImage(el, name);
    });
  }
  function updatePoint(recorder, channel, type, point, name) {
    eachElement(function (el) {
      if (same(attr(el, 'channel-id'), channel) && same(attr(el, 'nvr-ip'), recorder) && same(attr(el, 'type'), type) &&
          same(attr(el, 'point'), point))
        setImage(el, name);
    });
  }
  // The zoom sizes the frame in the page and the map in the frame: the map is a document of its
  // own, which the page's zoom does not reach.
  function setZoom(zoom) {
    if (document.body) document.body.style.cssText = 'zoom:' + zoom + '%;';
    var d = mapDocument();
    if (d && d.documentElement) d.documentElement.style.zoom = zoom + '%';
  }
  function complete() { wqHost.call('complete'); }
  function loaded() {
    var frames = document.getElementsByTagName('iframe');
    for (var i = 0; i < frames.length; ++i) frames[i].addEventListener('load', complete);
    complete();
  }
  // The view draws the scroll bars and takes the wheel: the page itself never scrolls but by it.
  document.documentElement.style.overflow = 'hidden';
  if (document.readyState === 'complete') loaded(); else window.addEventListener('load', loaded);
  return { scan: scan, disconnect: disconnect, setImages: setImages, setText: setText, updateChannel: updateChannel,
           updatePoint: updatePoint, setZoom: setZoom, scrollTo: function (x, y) { window.scrollTo(x, y); } };
})();
)JS";

} // namespace

// The scan result starts with 0 and holds nothing more when the first frame's document cannot be
// reached or has no body. Otherwise it is 1, the body's scroll width and height, the rightmost and
// lowest element edges, the body's left and top border widths, then the items. Each item is five
// strings: number, type, recorder, channel and point, with an empty string for a missing
// attribute. A reader of the result must keep to this order. Completion is reported once for the
// page and again for each frame load, so callers must expect several reports for one map.
const std::u16string& BridgeScript()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls copy nothing.
    static const std::u16string script(kScript);
    return script;
}

// Builds a single-quoted literal one UTF-16 unit at a time, so that paths, channel ids and item
// texts can be placed in a call as data. The quotes are part of the result and callers must not
// add their own; empty text gives just the two quotes.
std::u16string ScriptString(const std::u16string& text)
{
    std::u16string out = u"'";
    for (const char16_t c : text) {
        // An unescaped quote would end the literal early, and a lone backslash would swallow the
        // character after it. The four characters it's thus become five, with a backslash before
        // the quote.
        if (c == u'\\' || c == u'\'') {
            out += u'\\';
            out += c;
        } else if (c < 0x20 || c == 0x2028 || c == 0x2029 || c == u'<' || c == u'>') {
            // Line breaks and other control characters may not stand raw in a quoted literal, and
            // the two Unicode line separators are refused by older script engines. The angle
            // brackets are escaped so that the text cannot form a tag if the script is placed
            // inside HTML. A unit is at most ffff, so the escape is six characters, and with the
            // terminating null it fits the eight bytes.
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\u%04x", unsigned(c));
            // Copies just the six escape characters and leaves out the null. A line feed, for
            // example, becomes a backslash followed by u000a.
            out.append(hex, hex + 6);
        } else {
            // Everything else passes unchanged, including both halves of a surrogate pair, so
            // characters outside the basic plane survive.
            out += c;
        }
    }
    return out + u"'";
}

} // namespace pelion::map
