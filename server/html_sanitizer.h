// HTML written by users (the body of an e-mail) made safe to send: parsed as
// a browser would parse it and written again with an allow-list of elements
// and attributes, never filtered as text.
#pragma once

#include <string>

namespace corvane {

struct SafeHtml {
    std::string html;  // the allowed markup, re-serialised
    std::string text;  // the same content as plain text
};

// Keeps p, br, b, strong, i, em, u, ul, ol, li, h1-h3, blockquote and a with an
// http, https or mailto href (and no other attribute anywhere). Script, style
// and other active or embedded content goes with everything inside it; any
// other element is dropped but its content kept; comments go.
SafeHtml sanitizeHtml(const std::string& input);

// Text for an HTML text node or a quoted attribute value.
std::string escapeHtml(const std::string& text);

}  // namespace corvane
