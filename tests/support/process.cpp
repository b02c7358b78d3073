#include "support/process.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Testing {

Process::Process(const std::vector<std::string>& command, const std::filesystem::path& outputFile,
                 const std::vector<std::string>& environment)
    : _outputFile(outputFile) {
    std::vector<std::string> words{"env"};
    for (const std::string& entry : environment) {
        const bool unsets = entry.find('=') == std::string::npos;
        words.insert(unsets ? words.begin() + 1 : words.end(), unsets ? "--unset=" + entry : entry);
    }
    words.insert(words.end(), command.begin(), command.end());
    std::vector<char*> arguments;
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    // An end of a pipe that the program inherited would keep that pipe open for as long as it runs.
    posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);
    const int error = posix_spawnp(&_id, arguments[0], &files, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (error != 0) throw std::runtime_error("Cannot start " + command.front());
}

Process::~Process() {
    Signal(SIGKILL);
    if (_id > 0) Wait();
}

void Process::Signal(int signal) const {
    if (_id > 0) kill(_id, signal);
}

void Process::Freeze() const {
    if (_id <= 0) return;
    Signal(SIGSTOP);
    // The signal may land a moment later on another core. Either way it is left for Wait to reap.
    siginfo_t state{};
    waitid(P_PID, _id, &state, WSTOPPED | WEXITED | WNOWAIT);
}

int Process::Wait() {
    int status = 0;
    rusage usage{};
    wait4(std::exchange(_id, 0), &status, 0, &usage);
    _peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

double Process::ProcessorSeconds() const {
    if (_id <= 0) return 0;
    // After the name in brackets, which may hold blanks: the state is the first field, and the times in user and
    // system mode, in clock ticks, are the twelfth and thirteenth.
    constexpr int kUserTimeField = 12;
    std::ifstream stat("/proc/" + std::to_string(_id) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    std::istringstream fields(text.substr(text.rfind(')') + 1));
    std::string field;
    for (int i = 1; i < kUserTimeField; ++i) fields >> field;
    double user = 0;
    double system = 0;
    fields >> user >> system;
    return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::string Process::Output() const { return ReadFile(_outputFile); }

bool Process::WaitForOutput(std::string_view text, double seconds) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (Output().find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

}  // namespace Testing
