/*
 * Rewrites user HTML into an allow-listed copy and a plain-text form in a single walk over gumbo's
 * parse tree. sanitizeHtml() parses the input and hands the root to writeChildren(), which asks
 * the tag tables about each element and appends to both strings of one Writer. Input markup is not
 * copied through: tags are spelled from gumbo's own names, and text and link targets pass through
 * escapeHtml(). The tree has to stay alive until the walk ends, because the walk's frames point
 * into it.
 */
#include "html_sanitizer.h"

#include <gumbo.h>

#include <memory>
#include <vector>

namespace corvane {

namespace {

bool allowed(GumboTag tag)
{
    // These tags are written without attributes, except the href of a link. A further element
    // without a closing tag would need its own branch in writeChildren(), as br has.
    switch (tag) {
    case GUMBO_TAG_P:
    case GUMBO_TAG_BR:
    case GUMBO_TAG_B:
    case GUMBO_TAG_STRONG:
    case GUMBO_TAG_I:
    case GUMBO_TAG_EM:
    case GUMBO_TAG_U:
    case GUMBO_TAG_UL:
    case GUMBO_TAG_OL:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_A:
    case GUMBO_TAG_H1:
    case GUMBO_TAG_H2:
    case GUMBO_TAG_H3:
    case GUMBO_TAG_BLOCKQUOTE:
        return true;
    default:
        return false;
    }
}

// Elements whose content is code, another document or form state, not text
// meant for the reader: they go whole.
bool droppedWhole(GumboTag tag)
{
    // Asked before allowed(), so a tag on both lists would be dropped.
    switch (tag) {
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_OBJECT:
    case GUMBO_TAG_EMBED:
    case GUMBO_TAG_APPLET:
    case GUMBO_TAG_NOSCRIPT:
    case GUMBO_TAG_NOEMBED:
    case GUMBO_TAG_NOFRAMES:
    case GUMBO_TAG_FRAMESET:
    case GUMBO_TAG_FRAME:
    case GUMBO_TAG_TEMPLATE:
    case GUMBO_TAG_HEAD:
    case GUMBO_TAG_TITLE:
    case GUMBO_TAG_META:
    case GUMBO_TAG_LINK:
    case GUMBO_TAG_BASE:
    case GUMBO_TAG_TEXTAREA:
    case GUMBO_TAG_SELECT:
    case GUMBO_TAG_XMP:
    case GUMBO_TAG_PLAINTEXT:
        return true;
    default:
        return false;
    }
}

// Ends a line of the plain-text form.
bool endsLine(GumboTag tag)
{
    // Asked of elements that lose their tags too: a div or tr vanishes from the HTML but still
    // ends a line of the text.
    switch (tag) {
    case GUMBO_TAG_P:
    case GUMBO_TAG_BR:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_H1:
    case GUMBO_TAG_H2:
    case GUMBO_TAG_H3:
    case GUMBO_TAG_BLOCKQUOTE:
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_UL:
    case GUMBO_TAG_OL:
    case GUMBO_TAG_TR:
        return true;
    default:
        return false;
    }
}

// A browser ignores blanks and control characters inside a scheme
// ("java\tscript:"), so they are taken out before it is judged.
bool safeHref(const std::string& value)
{
    // Used for the decision only; the link is written from the original value.
    std::string squeezed;
    for (const char c : value) {
        const auto u = static_cast<unsigned char>(c);
        if (u > 0x20 && u != 0x7f)
            squeezed += static_cast<char>(u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u);
    }
    // The size test refuses a bare "mailto:", which names no target. Relative links and "#top"
    // match no scheme and are refused as well.
    for (const char* scheme : {"http://", "https://", "mailto:"}) {
        if (squeezed.rfind(scheme, 0) == 0 && squeezed.size() > std::string(scheme).size())
            return true;
    }
    return false;
}

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n\f");
    // All blank or empty; substr() would throw if started at npos.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n\f") - first + 1);
}

struct Writer {
    std::string html;
    std::string text;

    void lineBreak()
    {
        if (!text.empty() && text.back() != '\n')
            text += '\n';
    }
};

// One element whose children are being written; next is the index of the child to visit.
struct Frame {
    const GumboVector* children;
    unsigned int next = 0;
    std::string close{};  // what ends the element once its children are written
    bool breakAfter = false;
};

// Depth-first with a stack of its own: nesting as deep as the input allows
// never grows the thread's stack.
void writeChildren(const GumboNode* root, Writer& out)
{
    std::vector<Frame> stack;
    stack.push_back(Frame{&root->v.element.children});
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next >= frame.children->length) {
            out.html += frame.close;
            if (frame.breakAfter)
                out.lineBreak();
            // This ends the life of frame, so its closing tag and line break are written first.
            stack.pop_back();
            continue;
        }
        // next moves on before the push_back() below, which may reallocate the stack and leave
        // frame dangling.
        const auto* node = static_cast<const GumboNode*>(frame.children->data[frame.next++]);
        switch (node->type) {
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_WHITESPACE:
        case GUMBO_NODE_CDATA:
            // gumbo has already decoded entities: "&lt;b&gt;" arrives as "<b>", is escaped again
            // for the HTML and stays "<b>" in the text.
            out.html += escapeHtml(node->v.text.text);
            out.text += node->v.text.text;
            continue;
        case GUMBO_NODE_ELEMENT:
        case GUMBO_NODE_TEMPLATE:
            break;
        default:
            continue;  // comments
        }
        const GumboElement& element = node->v.element;
        // SVG and MathML have scripts and links of their own.
        if (element.tag_namespace != GUMBO_NAMESPACE_HTML || droppedWhole(element.tag))
            continue;
        // An element that is not allowed still gets a frame, with an empty close, so its children
        // are visited.
        Frame child{&element.children};
        child.breakAfter = endsLine(element.tag);
        if (allowed(element.tag)) {
            const std::string name = gumbo_normalized_tagname(element.tag);
            if (element.tag == GUMBO_TAG_A) {
                const GumboAttribute* href = gumbo_get_attribute(&element.attributes, "href");
                // Without an accepted href neither tag is written, and the link's words remain as
                // ordinary text.
                if (href && safeHref(href->value)) {
                    out.html += "<a href=\"" + escapeHtml(trimmed(href->value)) + "\">";
                    child.close = "</a>";
                }
            } else if (element.tag == GUMBO_TAG_BR) {
                out.html += "<br>";
            } else {
                out.html += "<" + name + ">";
                child.close = "</" + name + ">";
            }
        }
        // Added unconditionally, unlike lineBreak(), which then finds the newline and adds no
        // second one. So "a<br><br>b" becomes "a\n\nb" and keeps its blank line.
        if (element.tag == GUMBO_TAG_BR)
            out.text += '\n';
        stack.push_back(std::move(child));
    }
}

}  // namespace

// Escapes both kinds of quote, so the result fits either style of quoted attribute. Not
// repeatable: a second pass turns "&lt;" into "&amp;lt;".
std::string escapeHtml(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

SafeHtml sanitizeHtml(const std::string& input)
{
    GumboOptions options = kGumboDefaultOptions;
    // Parsed as the content of a <body>, the way a mail reader shows it.
    options.fragment_context = GUMBO_TAG_BODY;
    options.max_errors = 0;  // the errors are not used; do not keep them
    // Holds options by reference, so options must be declared before output and outlive it.
    const auto destroy = [&options](GumboOutput* output) { gumbo_destroy_output(&options, output); };
    const std::unique_ptr<GumboOutput, decltype(destroy)> output(
        gumbo_parse_with_options(&options, input.data(), input.size()), destroy);
    Writer out;
    // Without a tree both strings stay empty.
    if (output && output->root)
        writeChildren(output->root, out);
    return SafeHtml{std::move(out.html), trimmed(out.text)};
}

}  // namespace corvane
