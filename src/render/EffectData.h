#pragma once

#include "render/EffectStep.h"

#include <QString>
#include <vector>

namespace platform {
struct XmlNode;
}

// The catalogue of what the user can apply: the effects (each a list of engine steps) and the lights
// and borders (one step each), read once from the resources folder. After loading the lists never
// change; only the records' "xmlselected" marks do, on the main thread.
class EffectData {
public:
    // The one catalogue, read on the first call (from any thread).
    static EffectData& sharedEffectData();

    // Reads both files from platform::resourcesPath(). Tests make their own over a folder of fixtures.
    EffectData();

    const std::vector<Effect>& effectarray() const { return effectarray_; }
    const std::vector<EffectStepPtr>& lightandborderarray() const { return lightandborderarray_; }

    // One line of the program log; it needs no catalogue, so it never builds the shared one.
    static void saveTheLogInfo(const QString& text);

    bool getEffectDataFromXml();
    bool getLightAndBorderDataFromXml();
    // Reads the items of one group: into the effect being read when `effect` is set, else straight
    // into the light and border list. `ThemeName` plays no part.
    void recursion(const platform::XmlNode& group, const QString& ThemeName, bool effect);

private:
    // Parses one catalogue file and walks its groups; false when it could not be read or parsed.
    bool readCatalogue(const QString& fileName, bool effect);
    static EffectStepPtr readItem(const platform::XmlNode& item);

    std::vector<Effect> effectarray_;
    Effect tempeffectarray_;
    std::vector<EffectStepPtr> lightandborderarray_;
};
