// The game's log files and the routing of its channels to them.
#include "source/main/logfiles.h"

#include <cstdio>

#include "korvathlib/base/log/channellogmanager.h"
#include "korvathlib/base/log/debugoutputlogmanager.h"
#include "korvathlib/base/log/logfilename.h"
#include "korvathlib/log/logfilesink.h"
#include "qvn_core/exception.h"
#include "qvn_core/virtualfilesystem.h"
#include "source/main/gamelogchannel.h"

std::vector<CLogFileSink*> LogSinkList;

namespace {
// Channels are registered with their sinks in this order; the error file serves two, with one line count.
const uint32_t RegistrationOrder[] = {
    LOG_KERNEL_RELEASE,
    LOG_SYSTEM_DEBUG,
    LOG_GAME,
    LOG_KORVATH_ERROR,
    LOG_SETUP,
    LOG_GRAPHICS,
    LOG_RANDOM,
    LOG_SYSTEM_INTERFACE,
    LOG_SCRIPT_OPTIMIZATIONS,
    LOG_HISTORICAL_SETUP_ERRORS,
    LOG_STATS,
    LOG_CONVERTER,
    LOG_ERROR,
    LOG_MESSAGING_DEBUG,
    LOG_AI,
    LOG_TEXT_WARNINGS,
    LOG_PROFILING,
};
}  // namespace

const std::vector<SLogFile>& GetLogFiles()
{
    static const std::vector<SLogFile> files = {
        {"game", {LOG_GAME}},
        {"ai", {LOG_AI}},
        {"setup", {LOG_SETUP}},
        {"error", {LOG_KORVATH_ERROR, LOG_ERROR}},
        {"system", {LOG_KERNEL_RELEASE}},
        {"system_debug", {LOG_SYSTEM_DEBUG}},
        {"profiling", {LOG_PROFILING}},
        {"message", {LOG_MESSAGING_DEBUG}},
        {"text", {LOG_TEXT_WARNINGS}},
        {"random", {LOG_RANDOM}},
        {"graphics", {LOG_GRAPHICS}},
        {"system_interface", {LOG_SYSTEM_INTERFACE}},
        {"script_optimizations", {LOG_SCRIPT_OPTIMIZATIONS}},
        {"historical_setup_errors", {LOG_HISTORICAL_SETUP_ERRORS}},
        {"stats", {LOG_STATS}},
        {"converter", {LOG_CONVERTER}},
    };
    return files;
}

void SetUpLogFiles(bool append)
{
    if (!LogSinkList.empty())
        ShutDownLogFiles();
    // Installed before the routes are registered: destroying an earlier channel manager clears the routes.
    CLogManager::SetInstance(new CChannelLogManager);
    const std::vector<SLogFile>& files = GetLogFiles();
    std::vector<CLogFileSink*> sinks(files.size(), nullptr);
    for (size_t i = 0; i < files.size(); ++i) {
        const CString path = LogFilePath(files[i].baseName);
        try {
            sinks[i] = new CLogFileSink(new CVFSFile(path, FILE_MODE_TEXT, true, append ? "+" : ""));
            LogSinkList.push_back(sinks[i]);
        } catch (const CFileException& exception) {
            std::fprintf(stderr, "Could not open log file %s: %s\n", path.c_str(), exception.GetMessage().c_str());
        }
    }
    CChannelLogManager::SetFallback(new CDebugOutputLogManager);
    for (uint32_t channel : RegistrationOrder) {
        for (size_t i = 0; i < files.size(); ++i) {
            for (uint32_t served : files[i].channels) {
                if (served == channel && sinks[i] != nullptr)
                    RegisterLogSink(channel, sinks[i]);
            }
        }
    }
    // What was logged while no file was open comes first.
    CDefaultLogManager::Get().ReleaseHeldLines(*CLogManager::Instance());
}

void ShutDownLogFiles()
{
    CLogManager::SetInstance(nullptr);
    for (CLogFileSink* sink : LogSinkList)
        delete sink;
    LogSinkList.clear();
}
