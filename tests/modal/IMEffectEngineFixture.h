#pragma once

#include "modal/IMEffectModule.h"

#include <QImage>
#include <gtest/gtest.h>

#include <mutex>

// The engine's state is process-wide: each test holds the engine's lock and starts from the defaults and
// the engine's first colours, and leaves them so for the next.
class EngineFixture : public ::testing::Test {
protected:
    IMEffectModule& engine = IMEffectModule::sharedIMEffectModule();
    std::unique_lock<std::recursive_mutex> guard{IMEffectModule::engineLock()};

    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    void reset()
    {
        engine.setDefaultValue();
        engine.setColor1(RGBAd{1, 0, 0, 1});
        engine.setColor2(RGBAd{0, 0, 1, 1});
    }
    // Runs a code with the parameters as they stand.
    QImage convert(int code, const QImage& source, const QImage& second = QImage())
    {
        engine.setNeffectfunction(code);
        return engine.ConvertImageEffects(source, second);
    }
};
