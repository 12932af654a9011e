// Where the analytics and attribution calls go. This build sends nothing over the network:
// by default every call becomes one line of analytics.jsonl in the data folder, so that a
// player can read what would have been sent; tests install a sink in memory.
// Single-threaded: call from the main thread only.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// One call of one service, with its arguments by name.
struct AnalyticsRecord {
    std::string service;
    std::string call;
    nlohmann::json args = nlohmann::json::object();

    bool operator==(const AnalyticsRecord&) const = default;
};

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void Record(const AnalyticsRecord& record) = 0;
};

// Keeps every record, oldest first.
class MemoryAnalyticsSink : public AnalyticsSink {
public:
    void Record(const AnalyticsRecord& record) override { m_Records.push_back(record); }
    const std::vector<AnalyticsRecord>& GetRecords() const { return m_Records; }
    void Clear() { m_Records.clear(); }

private:
    std::vector<AnalyticsRecord> m_Records;
};

// Appends {"service", "call", "args"} as one JSON line per record to analytics.jsonl in the
// data folder. Records that come before the folder is known are kept (up to kMaxPending)
// and written when it is set.
class FileAnalyticsSink : public AnalyticsSink {
public:
    static constexpr std::string_view kFileName = "analytics.jsonl";
    static constexpr std::size_t kMaxPending = 1024;

    FileAnalyticsSink() = default;
    explicit FileAnalyticsSink(std::filesystem::path dataFolder);

    // The sink the services' default instances share; the application sets its folder.
    static const std::shared_ptr<FileAnalyticsSink>& Shared();

    void SetDataFolder(std::filesystem::path dataFolder);
    void Record(const AnalyticsRecord& record) override;

    // The line written for a record.
    static std::string ToLine(const AnalyticsRecord& record);

private:
    void Append(const std::string& line);

    std::filesystem::path m_DataFolder;
    std::vector<std::string> m_Pending;
    bool m_HasWarned = false;
};

// The common part of the three services: a name and the sink its calls go to.
class AnalyticsService {
public:
    // nullptr discards the calls.
    void SetSink(std::shared_ptr<AnalyticsSink> sink) { m_Sink = std::move(sink); }
    const std::shared_ptr<AnalyticsSink>& GetSink() const { return m_Sink; }

protected:
    AnalyticsService(std::string_view service, std::shared_ptr<AnalyticsSink> sink);
    void Send(std::string_view call, nlohmann::json args = nlohmann::json::object());
    const std::string& GetServiceName() const { return m_Service; }

private:
    std::string m_Service;
    std::shared_ptr<AnalyticsSink> m_Sink;
};

}  // namespace engine
