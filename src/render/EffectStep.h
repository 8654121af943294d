#pragma once

#include "modal/EngineParams.h"
#include "render/EffectKeys.h"

#include <QHash>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

// One engine step of the catalogue: an effect step, a light or a border. Values are kept as the file
// wrote them and converted where they are used (C locale, 0 when absent or not a number); the two
// colours (device RGB, components 0..1, the engine's own colour type) are the only typed values. A key is present only
// when the file gave it.
class EffectStep {
public:
    bool contains(const QString& key) const { return values_.contains(key) || colors_.contains(key); }
    QString value(const QString& key) const { return values_.value(key); }
    void setValue(const QString& key, const QString& value) { values_.insert(key, value); }
    std::optional<RGBAd> color(const QString& key) const;
    void setColor(const QString& key, const RGBAd& color) { colors_.insert(key, color); }

    int intValue(const QString& key) const;
    float floatValue(const QString& key) const;
    bool flagValue(const QString& key) const;

    QString name() const { return value(effectkey::xmleffectname); }
    QString type() const { return value(effectkey::xmleffecttype); }
    QString kind() const { return value(effectkey::xmlkind); }
    QString effectImage() const { return value(effectkey::xmleffectimage); }
    int effectFunction() const { return intValue(effectkey::xmlneffectfunction); }
    bool isLight() const { return type() == effectkey::light; }
    bool isBorder() const { return type() == effectkey::border; }

    // The selection mark the render controller keeps; written on the main thread only.
    bool isSelected() const { return value(effectkey::xmlselected) == effectkey::yes; }
    void setSelected(bool selected) { setValue(effectkey::xmlselected, selected ? effectkey::yes : effectkey::no); }

private:
    QHash<QString, QString> values_;
    QHash<QString, RGBAd> colors_;
};

// The engine parameters of a catalogue step: every one of them, with the channel as the catalogue's
// index (one outside 0-19 keeps the mask of the step before) and a missing colour as 0, 0, 0, 0.
EngineParams engineParams(const EffectStep& step);

using EffectStepPtr = std::shared_ptr<EffectStep>;
// An effect: its steps in the order they run. The list never changes after loading; the records in
// it are shared so that selection marks written through one holder are seen by all.
using Effect = std::vector<EffectStepPtr>;
