/*
 * Parses XML from a QIODevice or a byte array into an XmlNode tree with QXmlStreamReader, and
 * writes such a tree back with QXmlStreamWriter. read clears the document first, builds the new
 * tree off to the side, and installs it only when the whole input parsed and had a root. While
 * parsing, a stack of pointers into that tree tracks the open elements. write walks the tree
 * depth-first through writeNode, and makeRoot swaps any tree for an empty named element to build
 * on in code.
 */
#include "platform/io/XmlDocument.h"

#include <QBuffer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace platform {

// Searches the attributes in document order, so with a repeated name the first one wins; a name
// that is absent yields a default-constructed, null QString.
QString XmlNode::attribute(const QString& attributeName) const
{
    for (const auto& [key, value] : attributes) {
        if (key == attributeName)
            return value;
    }
    return {};
}

namespace {

// Readers may split one run of text into several tokens (around references, for one); the tree keeps
// one text node per run.
void appendText(XmlNode& parent, const QString& text)
{
    // Only a Text node that is the last child gets merged, so text that follows a comment or a
    // child element starts a new node.
    if (!parent.children.empty() && parent.children.back().kind == XmlNode::Kind::Text) {
        parent.children.back().text += text;
        return;
    }
    XmlNode node;
    node.kind = XmlNode::Kind::Text;
    node.text = text;
    parent.children.push_back(std::move(node));
}

void writeNode(QXmlStreamWriter& writer, const XmlNode& node)
{
    // Each element writes its start tag and then its attributes before recursing into its children
    // in order, which keeps attributes ahead of any content as the writer requires.
    switch (node.kind) {
    case XmlNode::Kind::Text:
        writer.writeCharacters(node.text);
        return;
    case XmlNode::Kind::Comment:
        writer.writeComment(node.text);
        return;
    case XmlNode::Kind::Element:
        writer.writeStartElement(node.name);
        for (const auto& [key, value] : node.attributes)
            writer.writeAttribute(key, value);
        for (const XmlNode& child : node.children)
            writeNode(writer, child);
        writer.writeEndElement();
        return;
    }
}

} // namespace

bool XmlDocument::read(QIODevice& device)
{
    // Reset before parsing, so a failed read leaves no root and only the error string.
    root_ = XmlNode();
    hasRoot_ = false;
    error_.clear();

    QXmlStreamReader reader(&device);
    // With namespace processing off, element and attribute names are kept as the qualified names
    // written in the file, prefixes included.
    reader.setNamespaceProcessing(false);
    // The result is held here and moved into root_ only on success, so a half-parsed tree never
    // becomes visible.
    XmlNode parsed;
    bool haveRoot = false;
    // Open elements from the root down; pointers stay valid because only the innermost element's
    // children grow while it is open.
    std::vector<XmlNode*> open;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            XmlNode element;
            element.name = reader.qualifiedName().toString();
            for (const QXmlStreamAttribute& a : reader.attributes())
                element.attributes.append({a.qualifiedName().toString(), a.value().toString()});
            // An empty stack means this is the top-level element.
            if (open.empty()) {
                parsed = std::move(element);
                haveRoot = true;
                open.push_back(&parsed);
            } else {
                open.back()->children.push_back(std::move(element));
                open.push_back(&open.back()->children.back());
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            // Text outside the root, such as whitespace before or after it, has no open element
            // and is dropped; the same holds for comments below.
            if (!open.empty())
                appendText(*open.back(), reader.text().toString());
            break;
        case QXmlStreamReader::Comment:
            if (!open.empty()) {
                XmlNode comment;
                comment.kind = XmlNode::Kind::Comment;
                comment.text = reader.text().toString();
                open.back()->children.push_back(std::move(comment));
            }
            break;
        // Processing instructions, DTDs and the document start and end tokens are not kept.
        default:
            break;
        }
    }
    // A reader error takes precedence in the message; well-formed input that never opened an
    // element gets "no root element".
    if (reader.hasError() || !haveRoot) {
        error_ = reader.hasError() ? reader.errorString() : QStringLiteral("no root element");
        return false;
    }
    root_ = std::move(parsed);
    hasRoot_ = true;
    return true;
}

bool XmlDocument::read(const QByteArray& data)
{
    // The buffer only has to live for this call, because read consumes the whole input before it
    // returns.
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    return read(buffer);
}

bool XmlDocument::write(QIODevice& device, Layout layout) const
{
    QXmlStreamWriter writer(&device);
    // Auto-formatting stays off for AsItStands, so the only whitespace in the output is what the
    // tree's own text nodes carry.
    if (layout == Layout::Indented) {
        writer.setAutoFormatting(true);
        writer.setAutoFormattingIndent(4);
    }
    // The XML declaration is written even without a root, and the output is then that declaration
    // alone.
    writer.writeStartDocument();
    if (hasRoot_)
        writeNode(writer, root_);
    writer.writeEndDocument();
    // Only the writer's error flag is checked, and it is set when the device fails to take the
    // output.
    return !writer.hasError();
}

XmlNode& XmlDocument::makeRoot(const QString& name)
{
    // Discards any previous tree and error; the returned reference stays valid until the next read
    // or makeRoot.
    root_ = XmlNode();
    root_.name = name;
    hasRoot_ = true;
    error_.clear();
    return root_;
}

} // namespace platform
