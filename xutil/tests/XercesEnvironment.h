#pragma once

// Initialises the XML parser library for the whole test program and ends it afterwards, as the
// init guard does in programs: only once no thread that may still parse runs. Include from any test file that parses; the registration is
// made once however many files include it. The library counts its initialisations, so test
// code that initialises it again must only keep its calls balanced.

#include <gtest/gtest.h>

#include "xutil/xml_routine.h"

namespace wq::testing {

class XercesEnvironment : public ::testing::Environment {
public:
    void SetUp() override { wq::InitializeXmlLibrary(); }
    void TearDown() override { wq::TerminateXmlLibrary(); }
};

// GoogleTest takes ownership of the environment.
inline ::testing::Environment* const kXercesEnvironment =
    ::testing::AddGlobalTestEnvironment(new XercesEnvironment);

} // namespace wq::testing
