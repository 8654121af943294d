// The application tests open their pictures with the small catalogue: each load renders a thumbnail of
// every look, and the shipped catalogue's looks are the render tests' business, not the wiring's.
#include "SmallResources.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class SmallCatalogue : public ::testing::Environment {
public:
    void SetUp() override { resources_ = std::make_unique<SmallResources>(); }
    void TearDown() override { resources_.reset(); }

private:
    std::unique_ptr<SmallResources> resources_;
};

[[maybe_unused]] ::testing::Environment* const smallCatalogue = ::testing::AddGlobalTestEnvironment(new SmallCatalogue);

} // namespace
