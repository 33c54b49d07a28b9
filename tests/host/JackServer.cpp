/*
 * Runs jackd with the dummy driver under a name built from the effective user id, after taking an
 * exclusive flock on a per-user file in the temp folder, so that one run of that user's tests at a
 * time holds the name. start takes the lock, launches jackd and blocks until jack_wait sees it
 * ready. stop ends jackd before closing the lock, so a waiting run gets the name only once the old
 * server is gone. lock is -1 whenever no lock is held.
 */
#include "tests/host/JackServer.h"

#include "tests/common/WaitUntil.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <fcntl.h>
#include <unistd.h>
#include <sys/file.h>

namespace quindle::test::host
{
namespace
{
using namespace std::chrono_literals;

std::filesystem::path lockFile()
{
    // The effective uid in the name gives each user a lock file of their own, e.g.
    // quindle-jalv-1000.lock in the temp folder.
    return std::filesystem::temp_directory_path() / (JackServer::name() + ".lock");
}

std::string contentsOf (const std::filesystem::path& file)
{
    std::ifstream stream (file);
    // Reads the whole file; a file that cannot be opened gives an empty string.
    return { std::istreambuf_iterator<char> (stream), {} };
}
} // namespace

JackServer::~JackServer()
{
    stop();
}

std::string JackServer::name()
{
    return "quindle-jalv-" + std::to_string (geteuid());
}

Environment JackServer::clientEnvironment() const
{
    return { { "JACK_DEFAULT_SERVER", name() }, { "JACK_NO_START_SERVER", "1" } };
}

std::string JackServer::takeTheName (std::chrono::milliseconds timeout)
{
    // Only this user's runs open the file: no other user's umask, and no fs.protected_regular
    // that refuses one user another's file in /tmp, can stand in the way of the next run.
    const auto file = lockFile();
    // O_NOFOLLOW refuses a symbolic link at the path, and O_CLOEXEC keeps the descriptor, and with
    // it the lock, out of jackd and every other child.
    lock = ::open (file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);

    if (lock < 0)
        return "cannot open the lock file " + file.string() + ": " + std::strerror (errno);

    int error = 0;
    const auto decided = waitUntil ([&]
    {
        // One non-blocking try per 100 ms poll: EWOULDBLOCK means another process holds the lock
        // and the wait goes on; success or any other error ends it.
        error = flock (lock, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
        return error != EWOULDBLOCK;
    }, timeout, 100ms);

    if (decided && error == 0)
        return {};

    // Whole seconds for the message only, e.g. a 5 min timeout reads 300 s.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds> (timeout).count();
    // Decided with an error is a failure of flock itself; not decided means the timeout passed
    // with the lock held elsewhere.
    const auto failure = decided ? "cannot lock " + file.string() + ": " + std::strerror (error)
                                 : "another run of this user's tests kept the JACK server name " + name() + " ("
                                       + file.string() + ") for " + std::to_string (seconds) + " s";
    ::close (lock);
    lock = -1;
    return failure;
}

std::string JackServer::start (const std::filesystem::path& logFile, std::chrono::milliseconds lockTimeout)
{
    if (auto failure = takeTheName (lockTimeout); ! failure.empty())
        return failure;

    jackd = std::make_unique<ChildProcess> (std::vector<std::string> { "jackd", "-n", name(), "-d", "dummy", "-r", "48000", "-p", "512" },
                                            Environment {}, logFile.string());

    // The command may run for at most 40 s; clientEnvironment points jack_wait at this server and
    // keeps it from starting one of its own.
    const auto ready = runCommand ({ "jack_wait", "-s", name(), "-w", "-t", "30" }, clientEnvironment(), 40s);

    // On this failure jackd and the lock stay held until stop or the destructor.
    if (ready.exitCode != 0)
        return "the JACK server did not start:\n" + contentsOf (logFile);

    return {};
}

bool JackServer::stop()
{
    // No child counts as ended; jackd is stopped before the lock is closed, so the name is free
    // only after the server has left JACK's registry.
    const auto ended = jackd == nullptr || jackd->stop();
    jackd.reset();

    if (lock >= 0)
        ::close (lock);

    lock = -1;
    return ended;
}
} // namespace quindle::test::host
