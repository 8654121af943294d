#include "CanvasFixture.h"

#include "canvas/CanvasTool.h"
#include "platform/ui/Graphics.h"

#include <QPainter>

namespace canvastest {
namespace {

// A tool that records what reaches it and takes only the events it is told to take.
class RecordingTool : public CanvasTool {
public:
    RecordingTool(const QString& name, CallLog& log) : name_(name), log_(log) {}

    void activate() override { log_ << name_ + " activate"; }
    void deactivate() override { log_ << name_ + " deactivate"; }
    void draw(platform::Graphics&, platform::Rect) override { log_ << name_ + " draw"; }
    bool mouseDown(const platform::Event&) override { return record("mouseDown"); }
    bool mouseDragged(const platform::Event&) override { return record("mouseDragged"); }
    bool mouseUp(const platform::Event&) override { return record("mouseUp"); }
    bool keyDown(const platform::Event&) override { return record("keyDown"); }

    bool takes = true;

private:
    bool record(const char* what)
    {
        log_ << name_ + " " + what;
        return takes;
    }

    QString name_;
    CallLog& log_;
};

platform::Event key(char16_t character)
{
    platform::Event e;
    e.type = platform::EventType::KeyDown;
    e.characters = QString(QChar(character));
    e.charactersIgnoringModifiers = e.characters;
    return e;
}

class CanvasToolTest : public CanvasFixture {
protected:
    RecordingTool croptool{"crop", log};
    RecordingTool comparetool{"compare", log};
};

TEST_F(CanvasToolTest, TheModeFlagsActivateTheirToolsOneAtATime)
{
    connectAllLinks();
    wake();
    canvas->croptool = &croptool;
    canvas->comparetool = &comparetool;
    log.clear();

    canvas->setIscroping(true);
    EXPECT_EQ(canvas->activeTool(), &croptool);
    canvas->setIscroping(true);
    canvas->setIsContrast(true);
    EXPECT_EQ(canvas->activeTool(), &comparetool);
    // Clearing a flag whose tool is not active leaves the active one alone.
    canvas->setIscroping(false);
    EXPECT_EQ(canvas->activeTool(), &comparetool);
    canvas->setIsContrast(false);
    EXPECT_EQ(canvas->activeTool(), nullptr);
    EXPECT_FALSE(canvas->isContrast());
    EXPECT_EQ(log, QStringList({"crop activate", "crop deactivate", "compare activate", "compare deactivate"}));
}

TEST_F(CanvasToolTest, TheActiveToolGetsTheEventsFirst)
{
    connectAllLinks();
    wake();
    canvas->croptool = &croptool;
    canvas->setIscroping(true);
    log.clear();

    const platform::Event press = platform::Event::mouse(platform::EventType::LeftMouseDown, {300, 300});
    canvas->mouseDown(press);
    canvas->mouseDragged(press);
    canvas->mouseUp(press);
    canvas->keyDown(key(platform::KeyCharacter::Return));
    QImage target(10, 10, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&target);
        platform::Graphics g(painter, target.height());
        canvas->draw(g, canvas->bounds());
    }
    EXPECT_EQ(log, QStringList({"crop mouseDown", "crop mouseDragged", "crop mouseUp", "crop keyDown", "crop draw"}));

    // An event the tool leaves is handled as without a tool: Return in crop mode confirms the crop,
    // which with no picture open tells the user there is nothing to cut.
    croptool.takes = false;
    log.clear();
    presenters.scriptAlert(platform::AlertDefault);
    canvas->keyDown(key(platform::KeyCharacter::Return));
    EXPECT_EQ(log, QStringList{"crop keyDown"});
    ASSERT_EQ(presenters.alerts().size(), 1u);
    EXPECT_EQ(presenters.alerts()[0].message, "The picture could not be read again.");

    // Without a tool the canvas behaves as before.
    canvas->setIscroping(false);
    log.clear();
    canvas->keyDown(key(platform::KeyCharacter::Escape));
    EXPECT_TRUE(log.isEmpty());
}

} // namespace
} // namespace canvastest
