#pragma once
// A binary serializer that records the values each enumeration field
// declares (the describing property on), for tests of the declared values.
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"

namespace testsupport {

class EnumDescribingSerializer : public ZOK::CSerializerObjectBinary {
public:
    explicit EnumDescribingSerializer(ZOK::ArchiveMemory* a) : ZOK::CSerializerObjectBinary(a) {
        setProperties(getProperties() | ZOK::SerializerProperty_DescribeEnums);
    }
    void BeginEnumField(const char* name, int& value) override {
        values.emplace_back();
        names.emplace_back();
        ZOK::CSerializerObjectBinary::BeginEnumField(name, value);
    }
    void DescribeEnumValue(int value, const char* name) override {
        values.back().push_back(value);
        names.back().push_back(name);
    }
    std::vector<std::vector<int>> values;        // per enumeration field
    std::vector<std::vector<const char*>> names; // the same, their names
};

} // namespace testsupport
