// HTTP servers on 127.0.0.1 for tests, well-behaved or not: one answers every
// request with a canned response (optionally after a delay, as a slow
// network would), one accepts nothing at all (the kernel still completes the
// handshake, so a client waits for an answer that never comes), and helpers
// make the answers a misbehaving server gives. A server serves only loopback
// and stops by itself when the test drops it.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform::testing {

// The loopback servers must be reached directly even where a proxy is set in
// the environment. Set before main(), so before any worker thread reads it.
inline const bool loopbackBypassesProxy = ::setenv("NO_PROXY", "127.0.0.1", 1) == 0;

class LoopbackServer {
 public:
  enum class Mode { Answer, Silent };
  // The response to a request, given its first line ("GET /x HTTP/1.1").
  using Responder = std::function<std::string(const std::string& requestLine)>;

  explicit LoopbackServer(std::string cannedResponse, Mode mode = Mode::Answer,
                          std::chrono::milliseconds delay = std::chrono::milliseconds(0))
      : LoopbackServer([canned = std::move(cannedResponse)](const std::string&) { return canned; }, mode, delay) {}

  LoopbackServer(Responder respond, Mode mode, std::chrono::milliseconds delay = std::chrono::milliseconds(0))
      : responder(std::move(respond)), answerDelay(delay) {
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 8) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      ADD_FAILURE() << "cannot listen on 127.0.0.1";
      return;
    }
    port = ntohs(address.sin_port);
    if (mode == Mode::Answer) thread = std::thread([this] { serve(); });
  }

  ~LoopbackServer() {
    stop = true;
    if (thread.joinable()) thread.join();
    if (listener >= 0) ::close(listener);
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

  std::vector<std::string> requestLines() const {
    std::lock_guard lock(mutex);
    return requests;
  }

 private:
  void serve() {
    while (!stop) {
      pollfd waiting{listener, POLLIN, 0};
      if (::poll(&waiting, 1, 20) <= 0) continue;
      const int client = ::accept(listener, nullptr, nullptr);
      if (client < 0) continue;
      std::string request;
      char buffer[1024];
      while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        request.append(buffer, static_cast<std::size_t>(got));
      }
      const std::string line = request.substr(0, request.find("\r\n"));
      {
        std::lock_guard lock(mutex);
        requests.push_back(line);
      }
      // A slow network: wait, but let the test end the wait.
      for (auto waited = std::chrono::milliseconds(0); waited < answerDelay && !stop;
           waited += std::chrono::milliseconds(10))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      const std::string response = responder(line);
      ::send(client, response.data(), response.size(), MSG_NOSIGNAL);
      ::close(client);
    }
  }

  Responder responder;
  std::chrono::milliseconds answerDelay;
  int listener = -1;
  int port = 0;
  std::atomic<bool> stop{false};
  std::thread thread;
  mutable std::mutex mutex;
  std::vector<std::string> requests;
};

inline std::string httpResponse(const std::string& status, const std::string& body,
                                const std::string& extraHeaders = "") {
  return "HTTP/1.1 " + status + "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\n" + extraHeaders + "Connection: close\r\n\r\n" + body;
}

// A port on 127.0.0.1 where nothing listens: connections are refused at once.
inline int closedPort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // Unbound (a failed bind), the socket's port reads 0, where connections are refused too.
  (void)::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(s);
  return ntohs(address.sin_port);
}

}  // namespace platform::testing
