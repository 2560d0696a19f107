#pragma once
// A tiny HTTP server on 127.0.0.1 (a free port) answering every request with one status, for
// tests of the connectivity check; the machine has no outside network.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

namespace TarnTest {

// A one-shot HTTP server on 127.0.0.1 answering every request with the given status.
class LocalServer {
public:
    explicit LocalServer(int status) : _status(status) {
        _fd = socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        setsockopt(_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        bind(_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        getsockname(_fd, reinterpret_cast<sockaddr*>(&a), &len);
        _port = ntohs(a.sin_port);
        listen(_fd, 4);
        _thread = std::thread([this] {
            while (!_stop) {
                int c = accept(_fd, nullptr, nullptr);
                if (c < 0) return;
                char buf[2048];
                (void)read(c, buf, sizeof buf);
                std::string body = "ok";
                std::string resp = "HTTP/1.1 " + std::to_string(_status) +
                                   " X\r\nContent-Length: " + std::to_string(body.size()) +
                                   "\r\nConnection: close\r\n\r\n" + body;
                (void)write(c, resp.data(), resp.size());
                close(c);
            }
        });
    }
    ~LocalServer() {
        _stop = true;
        shutdown(_fd, SHUT_RDWR);
        close(_fd);
        _thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }

private:
    int _status;
    int _fd = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::thread _thread;
};

}  // namespace TarnTest
