/*
 * Runs the game through one shell command and exchanges everything with it as files in the working
 * folder: input.txt goes in, out.txt, err.txt and state.json come back. All are read into the
 * result before a temporary folder is deleted.
 */
#include "support/run_game.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string readText(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string quoted(const std::string& s) {
    return "'" + s + "'";
}

} // namespace

GameRun runGame(const std::string& args, const std::string& script, const GameRunOptions& options) {
    GameRun run;
    fs::path dir = options.dir;
    const bool temporary = dir.empty();
    if (temporary) {
        std::string pattern = (fs::temp_directory_path() / "sixfold-run-XXXXXX").string();
        // mkdtemp fills in the X's in place, so pattern then holds the real path.
        if (mkdtemp(pattern.data()) == nullptr) return run;
        dir = pattern;
    } else {
        fs::create_directories(dir);
    }
    // A reused folder may hold an earlier run's dump, which would pass for this one's.
    fs::remove(dir / "state.json");
    if (!script.empty()) std::ofstream(dir / "input.txt") << script;

    const std::string data = options.dataDir.empty() ? std::string(SIXFOLD_DEMO_DIR) : options.dataDir;
    // options.env stays unquoted so the shell splits it into words; "env -u DISPLAY" gives "env -u
    // DISPLAY timeout 120 ...".
    const std::string command = "cd " + quoted(dir.string()) + " && " + options.env + " timeout " +
                                std::to_string(options.timeoutSeconds) + " " + quoted(SIXFOLD_BINARY) +
                                (options.headless ? " --headless" : "") + " --data " + quoted(data) +
                                " --dump-state state.json" + (script.empty() ? "" : " --input input.txt") +
                                " " + args + " >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (run.exitCode == 124) run.exitCode = -1; // timed out
    run.out = readText(dir / "out.txt");
    run.err = readText(dir / "err.txt");
    if (fs::exists(dir / "state.json"))
        run.state = nlohmann::json::parse(readText(dir / "state.json"), nullptr, false);
    // Parsing without exceptions marks a malformed dump as discarded; it becomes null, like a
    // missing one.
    if (run.state.is_discarded()) run.state = nullptr;

    if (temporary) {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    return run;
}

bool demoHas(const std::string& relative) {
    return fs::exists(fs::path(SIXFOLD_DEMO_DIR) / relative);
}
