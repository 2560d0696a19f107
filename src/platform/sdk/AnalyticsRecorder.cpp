/*
 * Keeps a process-wide list of live recorders and copies each published record into every one of
 * them, so nested recorders each hold their own copy.
 */
#include "platform/sdk/AnalyticsRecorder.h"

#include <algorithm>

namespace TarnEngine {
namespace {
std::vector<AnalyticsRecorder*>& Live() {
    static std::vector<AnalyticsRecorder*> live;
    return live;
}
}  // namespace

AnalyticsRecorder::AnalyticsRecorder() {
    Live().push_back(this);
}
AnalyticsRecorder::~AnalyticsRecorder() {
    std::erase(Live(), this);
}

std::vector<AnalyticsRecord> AnalyticsRecorder::Calls(std::string_view provider,
                                                      std::string_view call) const {
    std::vector<AnalyticsRecord> out;
    std::copy_if(_records.begin(), _records.end(), std::back_inserter(out),
                 [&](const AnalyticsRecord& r) { return r.provider == provider && r.call == call; });
    return out;
}

// With no recorder alive the loop has nothing to visit and the record is dropped.
void AnalyticsRecorder::Publish(const AnalyticsRecord& record) {
    for (AnalyticsRecorder* r : Live()) r->_records.push_back(record);
}

}  // namespace TarnEngine
