/*
 * Turns each analytics call into one line of JSON and appends it to a log file. A service passes
 * its record to whatever sink it holds; the file sink serialises it at once and either writes it
 * or, while its folder path is empty, queues the text. Setting the folder drains that queue
 * through the same append step. A full queue and a failed write share one warning flag, which a
 * successful write clears.
 */
#include "engine/services/analytics_sink.h"

#include <fstream>

#include "engine/services/detail/warn.h"

namespace engine {

namespace {
constexpr std::string_view kPrefix = "[analytics]";
}

FileAnalyticsSink::FileAnalyticsSink(std::filesystem::path dataFolder)
    : m_DataFolder(std::move(dataFolder)) {}

const std::shared_ptr<FileAnalyticsSink>& FileAnalyticsSink::Shared() {
    static const auto shared = std::make_shared<FileAnalyticsSink>();
    return shared;
}

void FileAnalyticsSink::SetDataFolder(std::filesystem::path dataFolder) {
    m_DataFolder = std::move(dataFolder);
    std::vector<std::string> pending;
    // Swapping empties the member first, so each queued line is tried once; a line whose write
    // fails is not queued again.
    pending.swap(m_Pending);
    for (const auto& line : pending) {
        Append(line);
    }
}

std::string FileAnalyticsSink::ToLine(const AnalyticsRecord& record) {
    const nlohmann::json line = {
        {"service", record.service}, {"call", record.call}, {"args", record.args}};
    // The log is for reading: a malformed string is shown mended rather than lost.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void FileAnalyticsSink::Record(const AnalyticsRecord& record) {
    if (m_DataFolder.empty()) {
        // With 1024 lines queued, the next early record is dropped with a warning and the ones
        // after it silently.
        if (m_Pending.size() < kMaxPending) {
            m_Pending.push_back(ToLine(record));
        } else if (!m_HasWarned) {
            detail::Warn(kPrefix, "no data folder yet: later calls are not written");
            m_HasWarned = true;
        }
        return;
    }
    Append(ToLine(record));
}

// Opened for each line: calls are few, and the data folder may be cleared in between.
void FileAnalyticsSink::Append(const std::string& line) {
    const auto path = m_DataFolder / std::string(kFileName);
    std::error_code ec;
    // The error code is not read, because an unusable folder shows up in the stream check below.
    std::filesystem::create_directories(m_DataFolder, ec);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << line << '\n';
    // Flushing before the check brings out errors that would otherwise stay hidden in the buffer.
    out.flush();
    if (!out) {
        // One warning per run of failures, not one per call.
        if (!m_HasWarned) {
            detail::Warn(kPrefix, "cannot write " + path.string());
        }
        m_HasWarned = true;
        return;
    }
    m_HasWarned = false;
}

AnalyticsService::AnalyticsService(std::string_view service, std::shared_ptr<AnalyticsSink> sink)
    : m_Service(service), m_Sink(std::move(sink)) {}

void AnalyticsService::Send(std::string_view call, nlohmann::json args) {
    if (m_Sink) {
        m_Sink->Record({m_Service, std::string(call), std::move(args)});
    }
}

}  // namespace engine
