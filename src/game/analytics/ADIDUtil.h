#pragma once
// The device's advertising id, fetched once per install and kept in the store ("000" there means
// the platform had none, so it is not asked again).
#include <string>

class ADIDUtil {
public:
    static constexpr const char* kNotAvailable = "000";

    // The stored id; empty when the platform has none.
    static std::string ADID();
};
