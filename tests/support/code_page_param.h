#pragma once
// Runs a fixture's tests under each code page of a Thai workstation: TIS-620
// (874), where the connection speaks tis620, and UTF-8 (65001), where it
// speaks utf8mb4 to tis620 tables.
//
//   class MyTest : public AtCodePage<SomeFixture> {};
//   INSTANTIATE_TEST_SUITE_P(CodePages, MyTest, thaiCodePages(), codePageName);

#include "platform/system/codepage.h"

#include <gtest/gtest.h>
#include <string>

template <typename Fixture> class AtCodePage : public Fixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        platform::setAnsiCodePage(this->GetParam());
        Fixture::SetUp();
    }
    void TearDown() override
    {
        Fixture::TearDown();
        platform::setAnsiCodePage(65001);
    }
};

inline auto thaiCodePages()
{
    return ::testing::Values(874, 65001);
}

inline std::string codePageName(const ::testing::TestParamInfo<int> &info)
{
    return "cp" + std::to_string(info.param);
}
