// The checks on every SVG picture the fuzz targets draw, with a real XML
// parser (libxml2): no network, no DTD, no entity expansion. The picture must
// be well formed, hold only finite numbers in its geometry, give back every
// text of the display list character for character (so escaping lost or
// added nothing), and stay within a fixed multiple of the input's size.
#pragma once

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Encoding.h"
#include "drawing/DisplayList.h"
#include "drawing/Style.h"

namespace svgcheck {

// What a text of the display list reads as once parsed: UTF-8, with every
// character XML cannot hold (controls below U+0020, U+FFFE, U+FFFF) a
// replacement.
inline std::string Readable(std::u16string_view text) {
  std::u16string t(text);
  for (char16_t& c : t) {
    if (c < 0x20) c = u' ';
    if (c == 0xFFFE || c == 0xFFFF) c = 0xFFFD;
  }
  return platform::EncodeUtf8(t);
}

// The texts in the order the picture holds them: the drawing's texts and its
// legend, or the message (in lines of whole characters, concatenated here).
inline std::vector<std::string> ExpectedTexts(const kx52::preview::DisplayList& list) {
  std::vector<std::string> texts;
  if (!list.Drawing()) {
    texts.push_back(Readable(list.message));
    return texts;
  }
  for (const auto& t : list.texts) texts.push_back(Readable(t.text));
  if (!list.legend.empty()) texts.push_back(Readable(list.legend));
  return texts;
}

// Attributes that hold numbers only: plain decimals separated by blanks and
// commas (`transform` as rotate(...)).
inline bool Numeric(std::string_view name) {
  static constexpr std::string_view kNames[] = {
      "x", "y", "x1", "y1", "x2", "y2", "cx", "cy", "r", "width", "height", "viewBox", "points",
      "font-size", "textLength", "stroke-width", "stroke-dasharray", "transform"};
  for (std::string_view n : kNames) {
    if (n == name) return true;
  }
  return false;
}

// Empty when every number of the value is a plain, finite decimal.
inline std::string CheckNumbers(std::string_view name, std::string value) {
  if (name == "transform") {
    if (!value.starts_with("rotate(") || !value.ends_with(")")) return "a transform other than rotate";
    value = value.substr(7, value.size() - 8);
  }
  std::size_t i = 0;
  int count = 0;
  while (i < value.size()) {
    if (value[i] == ' ' || value[i] == ',') {
      ++i;
      continue;
    }
    const std::size_t start = i;
    if (value[i] == '-') ++i;
    const std::size_t digits = i;
    while (i < value.size() && ((value[i] >= '0' && value[i] <= '9') || value[i] == '.')) ++i;
    if (i == digits || (i < value.size() && value[i] != ' ' && value[i] != ',')) {
      return "not a plain number in " + std::string(name) + ": " + value;
    }
    const double v = std::strtod(value.substr(start, i - start).c_str(), nullptr);
    if (!std::isfinite(v)) return "a non-finite number in " + std::string(name);
    ++count;
  }
  if (count == 0 && name != "stroke-dasharray") return "no number in " + std::string(name);
  return {};
}

struct Walk {
  std::vector<std::string> texts;
  std::vector<std::string> fonts;  // font-family of each text, in order
  std::string error;
};

inline std::string Text(const xmlChar* s) { return s ? reinterpret_cast<const char*>(s) : ""; }

inline void Visit(xmlNode* node, Walk& w) {
  for (xmlNode* n = node; n && w.error.empty(); n = n->next) {
    if (n->type == XML_ENTITY_REF_NODE || n->type == XML_DTD_NODE) {
      w.error = "an entity reference or a DTD";
      return;
    }
    if (n->type != XML_ELEMENT_NODE) continue;
    const std::string element = Text(n->name);
    for (xmlAttr* a = n->properties; a; a = a->next) {
      const std::string name = Text(a->name);
      xmlChar* v = xmlNodeListGetString(n->doc, a->children, 1);
      const std::string value = Text(v);
      xmlFree(v);
      if (Numeric(name)) w.error = CheckNumbers(name, value);
      if (name == "font-family" && element == "text") w.fonts.push_back(value);
      if (!w.error.empty()) return;
    }
    if (element == "text") {
      xmlChar* c = xmlNodeGetContent(n);
      w.texts.push_back(Text(c));
      xmlFree(c);
      continue;
    }
    Visit(n->children, w);
  }
}

inline void Quiet(void*, const char*, ...) {}

// Empty when `svg`, drawn from `list` for an input of `inputSize` bytes,
// passes every check; else what failed.
inline std::string Check(std::string_view svg, const kx52::preview::DisplayList& list,
                         std::size_t inputSize) {
  // Every record draws at most an arc of 65 points or a sector of 98, and each
  // text repeats its font's name: a few kilobytes per record at worst.
  constexpr std::size_t kFixed = 8192, kPerInputByte = 256;
  if (svg.size() > kFixed + kPerInputByte * inputSize) {
    return "the picture has " + std::to_string(svg.size()) + " bytes for an input of " +
           std::to_string(inputSize);
  }
  static const bool quiet = [] {
    xmlSetGenericErrorFunc(nullptr, Quiet);
    return true;
  }();
  (void)quiet;
  xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
  if (!ctxt) std::abort();
  // No XML_PARSE_NOENT (entities stay unexpanded), no DTD loading, no network.
  xmlDocPtr doc = xmlCtxtReadMemory(ctxt, svg.data(), static_cast<int>(svg.size()), "preview.svg",
                                    "UTF-8", XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  std::string error;
  if (!doc || !ctxt->wellFormed) {
    const xmlError* e = xmlCtxtGetLastError(ctxt);
    error = "not well formed: " + std::string(e && e->message ? e->message : "?");
  } else if (doc->intSubset || doc->extSubset) {
    error = "a document type declaration";
  } else {
    xmlNode* root = xmlDocGetRootElement(doc);
    if (!root || Text(root->name) != "svg") {
      error = "the root is not svg";
    } else {
      Walk w;
      Visit(root->children, w);
      error = w.error;
      if (error.empty()) {
        std::vector<std::string> want = ExpectedTexts(list);
        if (!list.Drawing()) {
          std::string joined;
          for (const auto& t : w.texts) joined += t;
          w.texts = {joined};
        }
        if (w.texts != want) error = "the texts read back differ from the display list's";
      }
      if (error.empty() && list.Drawing()) {
        for (std::size_t i = 0; i < list.texts.size() && i < w.fonts.size(); ++i) {
          const auto& font = list.texts[i].font;
          const std::string want = (font.empty() ? std::string() : "'" + Readable(font) + "', ") +
                                   Readable(kx52::preview::kFallbackFonts);
          if (w.fonts[i] != want) error = "a font name read back differs";
        }
      }
    }
  }
  if (doc) xmlFreeDoc(doc);
  xmlFreeParserCtxt(ctxt);
  return error;
}

}  // namespace svgcheck
