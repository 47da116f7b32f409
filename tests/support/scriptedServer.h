#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

#include "qwobku/rpcFrames.h"

namespace nTest {

/// A socket that listens on a free port of the IPv4 address, which goes to `port`.
inline int listenOnFreePort(const char* address, std::uint16_t& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in where{};
  where.sin_family = AF_INET;
  ::inet_pton(AF_INET, address, &where.sin_addr);
  socklen_t length = sizeof where;
  ::bind(fd, reinterpret_cast<sockaddr*>(&where), sizeof where);
  ::listen(fd, 16);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&where), &length);
  port = ntohs(where.sin_port);
  return fd;
}

/// The body of the next frame that arrives on a connection; empty when none arrives whole.
inline std::vector<std::uint8_t> receiveFrameBody(int fd) {
  std::uint8_t count[4] = {};
  if (::recv(fd, count, 4, MSG_WAITALL) != 4) return {};
  std::vector<std::uint8_t> body(std::uint32_t(count[0]) << 24 | std::uint32_t(count[1]) << 16 |
                                 std::uint32_t(count[2]) << 8 | count[3]);
  if (!body.empty() && ::recv(fd, body.data(), body.size(), MSG_WAITALL) != static_cast<ssize_t>(body.size()))
    return {};
  return body;
}

/// A server of its own on a free loopback port that answers the first frame of each connection with
/// `answer` and then keeps the connection open until it is destroyed; after a code alone it ends its side
/// at once, as a server that refuses a connection does.
class tScriptedServer {
 public:
  explicit tScriptedServer(std::vector<std::uint8_t> answer) : _answer(std::move(answer)) {
    _fd = listenOnFreePort("127.0.0.1", port);
    _thread = std::thread([this] {
      const int peer = ::accept4(_fd, nullptr, nullptr, SOCK_CLOEXEC);
      if (peer < 0) return;
      _peer = peer;
      std::uint8_t request[256];
      if (::recv(peer, request, sizeof request, 0) > 0)
        answered = ::send(peer, _answer.data(), _answer.size(), MSG_NOSIGNAL) > 0;
      if (_answer.size() == 8 && _answer[0] == 0 && _answer[1] == 0 && _answer[2] == 0 && _answer[3] == 4)
        ::shutdown(peer, SHUT_WR);
      std::uint8_t end = 0;
      ::recv(peer, &end, 1, 0);
      ::close(peer);
    });
  }
  ~tScriptedServer() {
    ::shutdown(_fd, SHUT_RDWR);
    _thread.join();
    ::close(_fd);
  }
  /// Ends the connection that it serves.
  void hangUp() {
    if (_peer >= 0) ::shutdown(_peer, SHUT_RDWR);
  }
  std::uint16_t port = 0;
  std::atomic<bool> answered{false};

 private:
  std::vector<std::uint8_t> _answer;
  int _fd = -1;
  std::atomic<int> _peer{-1};
  std::thread _thread;
};

/// A far host of its own on a free port of `address` that takes every connection and opens every socket
/// that is asked for (closes them too), and answers no call.
class tSilentServer {
 public:
  explicit tSilentServer(const char* address) {
    _fd = listenOnFreePort(address, port);
    _accepting = std::thread([this] {
      for (int peer; (peer = ::accept4(_fd, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
        std::lock_guard lock(_mutex);
        _peers.push_back(peer);
        _serving.emplace_back([peer] { serve(peer); });
      }
    });
  }
  ~tSilentServer() {
    ::shutdown(_fd, SHUT_RDWR);
    _accepting.join();
    for (int peer : _peers) ::shutdown(peer, SHUT_RDWR);
    for (std::thread& each : _serving) each.join();
    for (int peer : _peers) ::close(peer);
    ::close(_fd);
  }
  std::uint16_t port = 0;

 private:
  static void serve(int peer) {
    namespace nFrames = nQWZYRPCServer100::nFrames;
    std::uint32_t handles = 0;
    for (;;) {
      std::uint8_t count[4];
      if (::recv(peer, count, 4, MSG_WAITALL) != 4) return;
      std::vector<std::uint8_t> body(std::uint32_t(count[0]) << 24 | std::uint32_t(count[1]) << 16 |
                                     std::uint32_t(count[2]) << 8 | count[3]);
      if (::recv(peer, body.data(), body.size(), MSG_WAITALL) != static_cast<ssize_t>(body.size()) ||
          body.size() < 4)
        return;
      if (body.size() < 8) return;
      const std::uint32_t callID =
          std::uint32_t(body[4]) << 24 | std::uint32_t(body[5]) << 16 | std::uint32_t(body[6]) << 8 | body[7];
      std::vector<std::uint8_t> answer;
      if (body[3] == nFrames::kOpen) answer = nFrames::openReplyFrame(0, callID, ++handles);
      if (body[3] == nFrames::kClose) answer = nFrames::closeReplyFrame(0, callID);
      if (!answer.empty()) ::send(peer, answer.data(), answer.size(), MSG_NOSIGNAL);
    }
  }

  int _fd = -1;
  std::mutex _mutex;
  std::vector<int> _peers;
  std::list<std::thread> _serving;
  std::thread _accepting;
};

}  // namespace nTest
