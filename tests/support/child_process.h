// A program that runs beside a test, and never outlives it.
#pragma once

#include <arpa/inet.h>
#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vx {

// Starts a program beside a test and talks to servers on loopback over plain TCP. child_process
// forks and executes in its constructor; wait and the destructor both go through end, which
// collects the exit status once. loopback_socket is one blocking connection: free_port finds a
// port number, wait_for_listener polls a port until something accepts, and exchange sends one
// request and reads the answer.
class child_process {
public:
    explicit child_process(std::vector<std::string> command) {
        std::vector<char*> arguments;
        for (std::string& word : command)
            arguments.push_back(word.data());
        arguments.push_back(nullptr);
        if ((id = fork()) == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            execvp(arguments[0], arguments.data());
            // Reached only when execvp fails; _exit skips the exit handlers and stream buffers
            // copied from the parent.
            _exit(127);
        }
    }
    child_process(const child_process&) = delete;
    ~child_process() { end(SIGKILL); }

    // Both give the exit code, or -1 when a signal ended the program.
    int wait() { return end(0); }
    int end(int signal) {
        if (id > 0) {
            // Signal 0 delivers nothing, so wait just blocks in waitpid until the program ends by
            // itself. With id set to 0, a later call skips both and reports the stored status
            // again.
            kill(id, signal);
            waitpid(std::exchange(id, 0), &status, 0);
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t id = 0;
    int status = 0;
};

class loopback_socket {
public:
    loopback_socket() = default;
    loopback_socket(const loopback_socket&) = delete;
    ~loopback_socket() { close(descriptor); }

    bool connect_to(int port) {
        address.sin_port = htons(port);
        return connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }

    // Sends the bytes as they are, and gives all that comes back.
    std::string exchange(const std::string& bytes) {
        send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        std::string answer;
        char chunk[4096];
        for (ssize_t size; (size = read(descriptor, chunk, sizeof chunk)) > 0;)
            answer.append(chunk, size);
        return answer;
    }

    static int free_port() {
        loopback_socket probe;
        auto* name = reinterpret_cast<sockaddr*>(&probe.address);
        socklen_t size = sizeof probe.address;
        // Port 0 in the address lets the kernel choose, and getsockname writes its choice back
        // into the probe.
        return bind(probe.descriptor, name, size) == 0 && getsockname(probe.descriptor, name, &size) == 0
                   ? ntohs(probe.address.sin_port)
                   : 0;
    }

    static bool wait_for_listener(int port) {
        for (int attempt = 0; attempt < 3000; ++attempt) {
            // Each try takes a fresh socket; 3000 tries with 10 ms between them last about 30
            // seconds.
            if (loopback_socket().connect_to(port))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

private:
    const int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
};

} // namespace vx
