#pragma once
// The name of a parameterised case from its table row's `name` text, keeping its letters and
// digits ("read-only file" -> "readonlyfile"):
//
//   INSTANTIATE_TEST_SUITE_P(Kinds, StoreRefusalTest, ::testing::ValuesIn(kRefusals), RowName());
#include <cctype>
#include <string>

struct RowName {
    template <class Info>
    std::string operator()(const Info& info) const {
        std::string name;
        for (const char* c = info.param.name; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    }
};
