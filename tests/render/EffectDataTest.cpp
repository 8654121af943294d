/*
 * Tests how EffectData builds its two lists from the catalogue files that the fixture writes into
 * a temporary resources folder. In the effects file each root child that holds items becomes one
 * effect whose items are its steps; in the lights-and-borders file the items of every group form
 * one flat list. Building an EffectData reads both files, so each test writes them first. The
 * tests cover which nodes count, how elements and attributes become step values, the frame keys
 * kept only for borders, selection marks shared through the step pointers, the log lines for
 * missing files and childless root children, and silence on broken XML.
 */
#include "CatalogueFixture.h"

#include "platform/services/ProgramPaths.h"

#include <QDir>
#include <QFile>

using namespace effectkey;

namespace {

// Collects each step's name in list order, for comparing a whole effect at once.
QStringList names(const Effect& steps)
{
    QStringList out;
    for (const EffectStepPtr& step : steps)
        out << step->name();
    return out;
}

} // namespace

using EffectDataTest = CatalogueFixture;

TEST_F(EffectDataTest, GroupsBecomeEffectsAndItemsBecomeStepsInDocumentOrder)
{
    writeEffects(R"(<effects>
  <effect>
    <item name="a1"><xmleffecttype value="A"/></item>
    <item name="a2"><xmleffecttype value="A"/></item>
    <item name="a3"><xmleffecttype value="A"/></item>
  </effect>
  <effect><item name="b1"><xmleffecttype value="B"/></item></effect>
</effects>)");
    writeLightsAndBorders(R"(<lightborder>
  <lights><item name="l1"><x/></item><item name="l2"><x/></item></lights>
  <borders><item name="b1"><x/></item><item name="b2"><x/></item></borders>
</lightborder>)");
    // Built after both files are written.
    EffectData data;
    ASSERT_EQ(data.effectarray().size(), 2u);
    EXPECT_EQ(names(data.effectarray()[0]), QStringList({"a1", "a2", "a3"}));
    EXPECT_EQ(names(data.effectarray()[1]), QStringList({"b1"}));
    // The items of the lights group and the borders group come out as one list in document order;
    // a name used in both files is kept in each.
    EXPECT_EQ(names(data.lightandborderarray()), QStringList({"l1", "l2", "b1", "b2"}));
    // The line breaks around the groups are root children without children of their own.
    EXPECT_EQ(log_.lines(), QStringList(6, QStringLiteral("name:(null), level:2")));
}

TEST_F(EffectDataTest, AnItemNeedsChildrenButWhitespaceOrACommentIsEnough)
{
    writeEffects("<effects/>");
    writeLightsAndBorders(R"(<r><g>
  <item name="spaces">  </item>
  <item name="empty"/>
  <item name="comment"><!-- note --></item>
</g></r>)");
    EffectData data;
    const auto& list = data.lightandborderarray();
    // The empty item has no child nodes and is dropped, while whitespace text or a comment inside
    // an item counts as a child.
    ASSERT_EQ(names(list), QStringList({"spaces", "comment"}));
    // The name attribute also fills the effect name key, and no selection or type key is added
    // when the item lacks them.
    EXPECT_EQ(list[0]->value(xmleffectname), "spaces");
    EXPECT_FALSE(list[0]->contains(xmlselected));
    EXPECT_FALSE(list[0]->contains(xmleffecttype));
}

TEST_F(EffectDataTest, RootChildrenWithoutChildrenAreLoggedAndSkipped)
{
    writeLightsAndBorders("<lightborder/>");
    // The root's children are the text "\n  ", lonely, the text "\n  ", the effect and the
    // comment; all but the effect have no children, giving the four logged lines in that order.
    writeEffects("<effects>\n  <lonely/>\n  <effect><item name=\"a\"><x/></item></effect><!--c--></effects>");
    EffectData data;
    ASSERT_EQ(data.effectarray().size(), 1u);
    EXPECT_EQ(log_.lines(), QStringList({"name:(null), level:2", "name:lonely, level:2", "name:(null), level:2",
                                         "name:(null), level:2"}));
}

TEST_F(EffectDataTest, AGroupWithoutItemsMakesNoEffect)
{
    writeLightsAndBorders("<lightborder/>");
    // Neither the whitespace-only group nor the comment-only group holds an item, so neither makes
    // an effect; both have a child node, so neither is logged.
    writeEffects("<effects><effect>\n  </effect><effect><!-- soon --></effect>"
                 "<effect><item name=\"only\"><x/></item></effect></effects>");
    EffectData data;
    ASSERT_EQ(data.effectarray().size(), 1u);
    EXPECT_EQ(names(data.effectarray()[0]), QStringList({"only"}));
    EXPECT_TRUE(log_.lines().isEmpty());
}

TEST_F(EffectDataTest, ReadsEveryKindOfValue)
{
    writeLightsAndBorders("<lightborder/>");
    writeEffects(R"(<effects><effect>
  <item name="first" other="last wins">
    <xmleffecttype value="Look" ignored="x"/>
    <xmlneffectfunction v="21"/>
    <xmloriginimage value="/o.png"/>
    <xmleffectimage value="/t.jpg"/>
    <xmlimdval value="7"/>
    <xmlarguments xmlimchannel="6" xmlradius="-15.5" xmlsigma="1e2" xmlbrightness="2" xmlcontrast="3"
                  xmlnenum="41" xmlimboolval1="1" xmlimboolval2="256" xmlkind="Colour" xmlother="no"/>
    <xmlcolor1 r="0.5" g="0.25" b="1" a="0.75"/>
    <xmlcolor2 r="1" g="1" a="1"/>
    <xmlselected value="YES"/>
    <unknown value="1"/>
    <xmlneffectfunction/>
  </item>
</effect></effects>)");
    EffectData data;
    ASSERT_EQ(data.effectarray().size(), 1u);
    const EffectStep& step = *data.effectarray()[0][0];
    // The step's name comes from the item's last attribute, whatever that attribute is called.
    EXPECT_EQ(step.name(), "last wins");
    EXPECT_EQ(step.type(), "Look");
    EXPECT_EQ(step.value(xmlneffectfunction), "21"); // the first attribute, whatever its name
    EXPECT_EQ(step.value(xmloriginimage), "/o.png");
    EXPECT_EQ(step.effectImage(), "/t.jpg");
    EXPECT_EQ(step.value(xmlimdval), "7");
    // The attributes of xmlarguments are kept under their own names; xmlother is not a known key
    // and is left out, as is the unknown element.
    EXPECT_EQ(step.intValue(xmlimchannel), 6);
    EXPECT_FLOAT_EQ(step.floatValue(xmlradius), -15.5f);
    EXPECT_FLOAT_EQ(step.floatValue(xmlsigma), 100.0f);
    EXPECT_EQ(step.intValue(xmlnenum), 41);
    EXPECT_EQ(step.kind(), "Colour");
    EXPECT_FALSE(step.contains(QStringLiteral("xmlother")));
    EXPECT_FALSE(step.contains(QStringLiteral("unknown")));
    EXPECT_TRUE(step.flagValue(xmlimboolval1));
    EXPECT_FALSE(step.flagValue(xmlimboolval2)) << "256 taken to one byte is NO";
    // The file says YES, yet the step reads NO and is not selected.
    EXPECT_EQ(step.value(xmlselected), "NO");
    EXPECT_FALSE(step.isSelected());

    const auto c1 = step.color(xmlcolor1);
    ASSERT_TRUE(c1.has_value());
    EXPECT_DOUBLE_EQ(c1->r, 0.5);
    EXPECT_DOUBLE_EQ(c1->g, 0.25);
    EXPECT_DOUBLE_EQ(c1->b, 1.0);
    EXPECT_DOUBLE_EQ(c1->a, 0.75);
    const auto c2 = step.color(xmlcolor2);
    ASSERT_TRUE(c2.has_value());
    EXPECT_DOUBLE_EQ(c2->b, 0.0) << "an omitted component reads as 0";
    EXPECT_DOUBLE_EQ(c2->a, 1.0);
}

TEST_F(EffectDataTest, FramePiecesCountOnlyAfterTheTypeIsBorder)
{
    writeEffects("<effects/>");
    // "late" gives its frame pieces before its type and loses them, "ok" gives them after, and
    // "light" is not a border; only "ok" keeps frame keys.
    writeLightsAndBorders(R"(<lightborder><borders>
  <item name="late">
    <xmlframes xmltopsize="1/1"/>
    <xmlframerule value="1" resize="1"/>
    <xmleffecttype value="border"/>
  </item>
  <item name="ok">
    <xmleffecttype value="border"/>
    <xmlframes xmllefttopsize="30/30" xmltopsize="40/20" xmlrightbottomsize="5/6" xmlwhatever="9/9"/>
    <xmlframerule resize="0" value="1" third="x"/>
  </item>
  <item name="light">
    <xmleffecttype value="light"/>
    <xmlframes xmltopsize="1/1"/>
    <xmlframerule value="1"/>
  </item>
</borders></lightborder>)");
    EffectData data;
    const auto& list = data.lightandborderarray();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_FALSE(list[0]->contains(xmltopsize));
    EXPECT_FALSE(list[0]->contains(xmlframerule));
    // The type itself is still read, so late counts as a border.
    EXPECT_TRUE(list[0]->isBorder());

    EXPECT_EQ(list[1]->value(xmllefttopsize), "30/30");
    EXPECT_EQ(list[1]->value(xmltopsize), "40/20");
    EXPECT_EQ(list[1]->value(xmlrightbottomsize), "5/6");
    EXPECT_FALSE(list[1]->contains(QStringLiteral("xmlwhatever")));
    // By position: the first attribute is the rule, the second the resize flag.
    EXPECT_EQ(list[1]->value(xmlframerule), "0");
    EXPECT_EQ(list[1]->value(xmlframeresizeimage), "1");

    EXPECT_FALSE(list[2]->contains(xmltopsize));
    EXPECT_FALSE(list[2]->contains(xmlframerule));
}

TEST_F(EffectDataTest, SelectionMarksAreSharedThroughTheRecords)
{
    writeEffects("<effects/>");
    writeLightsAndBorders(R"(<r><g><item name="a"><xmlselected value="NO"/></item></g></r>)");
    EffectData data;
    // The pointer held here is the same record that the list holds, so a change through it shows
    // in the list.
    EffectStepPtr held = data.lightandborderarray().front();
    held->setSelected(true);
    EXPECT_TRUE(data.lightandborderarray().front()->isSelected());
    EXPECT_EQ(data.lightandborderarray().front()->value(xmlselected), "YES");
}

TEST_F(EffectDataTest, MissingFilesLogTwiceEachAndLeaveEmptyLists)
{
    // No files are written, so both are missing; each logs the message twice, four lines in all.
    EffectData data;
    EXPECT_TRUE(data.effectarray().empty());
    EXPECT_TRUE(data.lightandborderarray().empty());
    const QString message = QStringLiteral("The error for the theme configuration files");
    EXPECT_EQ(log_.lines(), QStringList({message, message, message, message}));
}

TEST_F(EffectDataTest, BrokenFilesLoadNothingAndSayNothing)
{
    struct Case {
        const char* name;
        QByteArray text;
    };
    // Each text goes into both files; the empty root is the one case that parses, and it loads
    // nothing and logs nothing, unlike a missing file.
    const Case cases[] = {
        {"not closed", "<effects><effect><item name=\"a\"><x/></item></effect>"},
        {"mismatched", "<effects><effect><item name=\"a\"><x/></effect></item></effects>"},
        {"not XML", "this is not a catalogue"},
        {"empty file", ""},
        {"empty root", "<effects/>"},
        {"undeclared entity", "<effects><effect><item name=\"&x;\"><x/></item></effect></effects>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture and its log capture live through the whole loop, so each case clears the log
        // first.
        log_.clear();
        writeEffects(c.text);
        writeLightsAndBorders(c.text);
        EffectData data;
        EXPECT_TRUE(data.effectarray().empty());
        EXPECT_TRUE(data.lightandborderarray().empty());
        EXPECT_TRUE(log_.lines().isEmpty()) << log_.lines().join('\n').toStdString();
    }
}

TEST_F(EffectDataTest, SaveTheLogInfoWritesOneLineToTheProgramLog)
{
    writeEmptyCatalogue();
    // The program makes its own folder at start-up; the logger adds only its "log" folder.
    ASSERT_TRUE(QDir().mkpath(platform::programFolderPath()));
    EffectData data;
    // The "%@" and "100%" check that the text reaches the log exactly as given.
    const QString text = QStringLiteral("catalogue test line %@ 100%");
    data.saveTheLogInfo(text);
    // The program log is the executable's name with ".log", inside the log folder.
    const QString path =
        platform::joinPath(platform::logFolderPath(), platform::executableName() + QStringLiteral(".log"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains(text));
}
