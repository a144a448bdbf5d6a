#pragma once

// Initialises the XML parser library for the whole test program and ends it afterwards, as the
// init guard does in programs. Include from any test file that parses; the registration is
// made once however many files include it. The library counts its initialisations, so test
// code that initialises it again must only keep its calls balanced.

#include <gtest/gtest.h>
#include <xercesc/util/PlatformUtils.hpp>

namespace wq::testing {

class XercesEnvironment : public ::testing::Environment {
public:
    void SetUp() override { xercesc::XMLPlatformUtils::Initialize(); }
    void TearDown() override { xercesc::XMLPlatformUtils::Terminate(); }
};

// GoogleTest takes ownership of the environment.
inline ::testing::Environment* const kXercesEnvironment =
    ::testing::AddGlobalTestEnvironment(new XercesEnvironment);

} // namespace wq::testing
