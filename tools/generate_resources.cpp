// Writes every picture and both catalogue files of resources/ from code. Deterministic: running it
// again gives the same bytes.
//   generate_resources <resources folder>
#include "platform/services/ProgramPaths.h"
#include "render/EffectKinds.h"
#include "resgen/CatalogueXml.h"
#include "resgen/Icons.h"
#include "resgen/RecipeTextures.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

namespace {

// The browser's category menus list exactly these titles; an entry outside them could never be shown
// on its own.
bool kindsAreMenuTitles(const std::vector<resgen::EffectEntry>& effects, const std::vector<resgen::LightEntry>& lights,
                        const std::vector<resgen::BorderEntry>& borders)
{
    bool ok = true;
    const auto check = [&](const QString& name, const QString& kind, const QStringList& titles) {
        if (!titles.contains(kind)) {
            std::fprintf(stderr, "%s: category \"%s\" is not a menu title\n", qPrintable(name), qPrintable(kind));
            ok = false;
        }
    };
    for (const auto& e : effects)
        check(e.name, e.kind, effectkinds::effectKinds());
    for (const auto& l : lights)
        check(l.name, l.kind, effectkinds::lightKinds());
    for (const auto& b : borders)
        check(b.name, b.kind, effectkinds::borderKinds());
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <resources folder>\n", argv[0]);
        return 2;
    }
    setenv("MAGICK_CONFIGURE_PATH", platform::resourcesPath().toLocal8Bit().constData(), 1);
    const resgen::Output out(QString::fromLocal8Bit(argv[1]));
    const auto effects = resgen::effectEntries();
    const auto lights = resgen::lightEntries();
    const auto borders = resgen::borderEntries();
    if (!kindsAreMenuTitles(effects, lights, borders))
        return 1;

    // Recipe textures first: some lights are recipe textures and their thumbnails read them back.
    resgen::writeRecipeTextures(out);
    // Effect 1 darkens the picture under texture lights; it is one step.
    resgen::writeLights(out, lights, effects[1].steps.front());
    resgen::writeBorders(out, borders);
    out.png(QStringLiteral("/Original.png"), resgen::originalIcon());
    out.png(QStringLiteral("/dragimage.png"), resgen::dragImage());
    const bool written =
        resgen::writeEffectCatalogue(out.path(QStringLiteral("/zentroeffect.xml")), effects) &&
        resgen::writeLightBorderCatalogue(out.path(QStringLiteral("/zentrolightborder.xml")), lights, borders);
    if (!written || out.failures() > 0) {
        std::fprintf(stderr, "some resources could not be written\n");
        return 1;
    }
    return 0;
}
