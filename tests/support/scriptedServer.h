#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace nTest {

/// A server of its own on a free loopback port that answers the first frame of each connection with
/// `answer` and then keeps the connection open until it is destroyed.
class tScriptedServer {
 public:
  explicit tScriptedServer(std::vector<std::uint8_t> answer) : _answer(std::move(answer)) {
    _fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof where;
    ::bind(_fd, reinterpret_cast<sockaddr*>(&where), sizeof where);
    ::listen(_fd, 4);
    ::getsockname(_fd, reinterpret_cast<sockaddr*>(&where), &length);
    port = ntohs(where.sin_port);
    _thread = std::thread([this] {
      const int peer = ::accept4(_fd, nullptr, nullptr, SOCK_CLOEXEC);
      if (peer < 0) return;
      _peer = peer;
      std::uint8_t request[256];
      if (::recv(peer, request, sizeof request, 0) > 0)
        answered = ::send(peer, _answer.data(), _answer.size(), MSG_NOSIGNAL) > 0;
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

}  // namespace nTest
