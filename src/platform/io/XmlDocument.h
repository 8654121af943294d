#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <vector>

class QIODevice;

// A small XML node tree that keeps what the catalogue and style files depend on and QDom in Qt 6.4
// loses: whitespace-only text between elements and the document order of attributes. Comments are
// kept as nodes too, since a comment counts as a child when a walk asks whether an element has any.
// External entities and DTDs are never resolved.
namespace platform {

struct XmlNode {
    enum class Kind { Element, Text, Comment };

    Kind kind = Kind::Element;
    QString name;                              // elements only (the qualified name as written)
    QList<QPair<QString, QString>> attributes; // elements only, in document order
    QString text;                              // text and comment nodes
    std::vector<XmlNode> children;

    bool isElement() const { return kind == Kind::Element; }
    bool hasChildren() const { return !children.empty(); }
    // The value of the attribute called `attributeName`, or a null string.
    QString attribute(const QString& attributeName) const;
};

class XmlDocument {
public:
    // Parses the whole input first; a document that is not well-formed yields false and leaves the
    // document empty, so a walk never sees half a file.
    bool read(QIODevice& device);
    bool read(const QByteArray& data);
    QString errorString() const { return error_; }

    // Writes the tree. As it stands, the whitespace nodes carry the layout; indented, a tree built in
    // code (without whitespace nodes) comes out one element per line.
    enum class Layout { AsItStands, Indented };
    bool write(QIODevice& device, Layout layout = Layout::AsItStands) const;

    const XmlNode* root() const { return hasRoot_ ? &root_ : nullptr; }
    XmlNode& makeRoot(const QString& name);

private:
    XmlNode root_;
    bool hasRoot_ = false;
    QString error_;
};

} // namespace platform
