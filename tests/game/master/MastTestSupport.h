// Small helpers for the master-data tests: documents from JSON text, records collected from a builder.
#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace masttest {

// Parses text into a document; the test fails when it is not JSON.
inline std::unique_ptr<rapidjson::Document> parseJson(const std::string& text)
{
    auto document = std::make_unique<rapidjson::Document>();
    document->Parse(text.c_str());
    EXPECT_FALSE(document->HasParseError()) << text;
    return document;
}

// Runs a builder over masterData and keeps every record it hands out, in order.
template <class T>
std::vector<std::unique_ptr<T>> build(
    void (*builder)(const rapidjson::Value&, const std::function<void(T*)>&), const std::string& masterDataJson)
{
    auto document = parseJson(masterDataJson);
    std::vector<std::unique_ptr<T>> records;
    builder(*document, [&records](T* record) { records.emplace_back(record); });
    return records;
}

// Names a parameterised case after its label column.
template <class Case> std::string caseLabel(const testing::TestParamInfo<Case>& info)
{
    return info.param.label;
}

} // namespace masttest
