#pragma once

// A JACK server with the dummy driver, for tests that run real hosts (jalv) as its clients.
//
// JACK keeps one registry of at most eight servers for the whole machine, and a name that was not
// given up cleanly keeps its place in it: every run of one user's tests uses the same name, and
// runs of that user take turns with it through a lock file of the user's own. JACK keeps the
// servers of different users apart (their sockets, semaphores and shared memory are named after
// the user id; only the registry is shared, and open to all), and so do the name and the lock
// file here: runs of different users never wait for each other, and neither leaves a file that
// the other cannot open.

#include "tests/common/ChildProcess.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace quindle::test::host
{
class JackServer
{
public:
    JackServer() = default;
    ~JackServer();

    JackServer (const JackServer&) = delete;
    JackServer& operator= (const JackServer&) = delete;

    /** Takes this user's server name, waiting at most `lockTimeout` for another run to give it
        up, starts jackd on it with its output in `logFile`, and waits until it takes clients.
        Empty when it does; otherwise what went wrong. */
    std::string start (const std::filesystem::path& logFile, std::chrono::milliseconds lockTimeout);

    /** Stops the server with SIGTERM, waits for it to end (so that it gives its place in JACK's
        registry up), then gives the name up; false when it had to be killed. */
    bool stop();

    /** What a client needs to use this server, and never start one of its own. */
    Environment clientEnvironment() const;

    /** This user's server name, e.g. "quindle-jalv-1000". */
    static std::string name();

private:
    std::string takeTheName (std::chrono::milliseconds timeout);

    int lock = -1;   // the lock file, held while the server may run
    std::unique_ptr<ChildProcess> jackd;
};
} // namespace quindle::test::host
