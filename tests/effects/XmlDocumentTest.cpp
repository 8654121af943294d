/*
 * Checks that XmlDocument reads bytes into a tree of XmlNode values and writes it back without
 * losing whitespace text, comments or attribute order. Trees are compared through shape, which
 * flattens a node and all its children into one string, so one expected string covers a whole
 * document. A failed read must leave no root and a non-empty error string, and a tree built in
 * code through makeRoot must write as escaped XML.
 */
#include "platform/io/XmlDocument.h"

#include <QBuffer>
#include <gtest/gtest.h>

using platform::XmlDocument;
using platform::XmlNode;

namespace {

QStringList attributeNames(const XmlNode& node)
{
    QStringList names;
    for (const auto& attribute : node.attributes)
        names << attribute.first;
    return names;
}

// Flattens a node: an element becomes name(attribute names), then its children, then /name; text
// becomes T[text] and a comment C[text]. For example, <a x="1">hi</a> gives a(x) T[hi] /a.
QString shape(const XmlNode& node)
{
    switch (node.kind) {
    case XmlNode::Kind::Text:
        return QStringLiteral("T[%1]").arg(node.text);
    case XmlNode::Kind::Comment:
        return QStringLiteral("C[%1]").arg(node.text);
    case XmlNode::Kind::Element:
        break;
    }
    QString out = node.name + QLatin1Char('(') + attributeNames(node).join(QLatin1Char(',')) + QLatin1Char(')');
    for (const XmlNode& child : node.children)
        out += QLatin1Char(' ') + shape(child);
    return out + QStringLiteral(" /") + node.name;
}

} // namespace

TEST(XmlDocument, KeepsWhitespaceCommentsAndAttributeOrderThroughAWriteAndRead)
{
    const QByteArray text = "<?xml version=\"1.0\"?>\n<root z=\"1\" a=\"2\" m=\"3\">\n  <item b=\"x\" a=\"y\"/>"
                            "<!-- note -->\n  text &amp; more<![CDATA[ <raw> ]]><empty>  </empty></root>\n";
    XmlDocument doc;
    ASSERT_TRUE(doc.read(text)) << doc.errorString().toStdString();
    // The CDATA section joins the text before it into one text node with the entity decoded, and
    // the spaces inside empty stay as its text child.
    const QString expected = "root(z,a,m) T[\n  ] item(b,a) /item C[ note ] T[\n  text & more <raw> ] "
                             "empty() T[  ] /empty /root";
    EXPECT_EQ(shape(*doc.root()), expected);
    EXPECT_EQ(doc.root()->attribute(QStringLiteral("a")), "2");
    EXPECT_TRUE(doc.root()->attribute(QStringLiteral("missing")).isNull());

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    ASSERT_TRUE(doc.write(out));
    XmlDocument again;
    ASSERT_TRUE(again.read(out.data())) << out.data().toStdString();
    EXPECT_EQ(shape(*again.root()), expected);
}

TEST(XmlDocument, RejectsWhatIsNotWellFormedAndKeepsNothing)
{
    // A mismatched close tag, an unclosed element, no input, no element at all, two roots and an
    // undeclared entity must each fail.
    for (const QByteArray& text : {QByteArray("<a><b></a>"), QByteArray("<a>"), QByteArray(""), QByteArray("plain"),
                                   QByteArray("<a/><b/>"), QByteArray("<a>&undeclared;</a>")}) {
        XmlDocument doc;
        EXPECT_FALSE(doc.read(text)) << text.toStdString();
        EXPECT_EQ(doc.root(), nullptr);
        EXPECT_FALSE(doc.errorString().isEmpty());
    }
}

TEST(XmlDocument, NeverReadsExternalEntities)
{
    const QByteArray text = "<!DOCTYPE r [<!ENTITY secret SYSTEM \"file:///etc/hostname\">]><r>&secret;</r>";
    XmlDocument doc;
    // Refusing the document also passes; if it is read, no child may carry text from the entity.
    if (doc.read(text)) {
        ASSERT_NE(doc.root(), nullptr);
        for (const XmlNode& child : doc.root()->children)
            EXPECT_TRUE(child.text.isEmpty()) << child.text.toStdString();
    }
}

TEST(XmlDocument, WritesATreeBuiltInCode)
{
    XmlDocument doc;
    XmlNode& root = doc.makeRoot(QStringLiteral("style"));
    XmlNode item;
    item.name = QStringLiteral("font");
    item.attributes = {{QStringLiteral("size"), QStringLiteral("12.5")},
                       {QStringLiteral("face"), QStringLiteral("A&B")}};
    root.children.push_back(item);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    ASSERT_TRUE(doc.write(out));
    EXPECT_TRUE(out.data().contains("<style><font size=\"12.5\" face=\"A&amp;B\"/></style>"))
        << out.data().toStdString();
}
