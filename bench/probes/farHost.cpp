// The far host of the remote-read benchmark: the library's remote-call server on 127.0.0.2 (a loopback
// address that the library counts as another host), with the simulated device's library loaded, and
// beside it a bare TCP responder. A connection to the responder first names two sizes (two big-endian
// 32-bit counts), and then each request of the first size is answered with a reply of the second. It
// writes "<initialisation code> <server port> <responder port>" and serves until its input ends.
//
//   probe_farhost

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "package/hostEntry.h"
#include "qwobku/rpcServer.h"
#include "qwosku/deviceLoader.h"

namespace {

constexpr const char* kAddress = "127.0.0.2";

bool receiveAll(int fd, std::uint8_t* bytes, std::size_t size) {
  for (std::size_t done = 0; done < size;) {
    const ssize_t now = ::recv(fd, bytes + done, size - done, 0);
    if (now <= 0) return false;
    done += static_cast<std::size_t>(now);
  }
  return true;
}

bool sendAll(int fd, const std::uint8_t* bytes, std::size_t size) {
  for (std::size_t done = 0; done < size;) {
    const ssize_t now = ::send(fd, bytes + done, size - done, MSG_NOSIGNAL);
    if (now <= 0) return false;
    done += static_cast<std::size_t>(now);
  }
  return true;
}

/// A listening socket on the far host's address; its port goes to `port`.
int listenOnFarAddress(std::uint16_t& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in where{};
  where.sin_family = AF_INET;
  inet_pton(AF_INET, kAddress, &where.sin_addr);
  socklen_t length = sizeof where;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0 || ::listen(fd, 4) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&where), &length) != 0)
    return -1;
  port = ntohs(where.sin_port);
  return fd;
}

/// The sizes a connection may name: a few times a far read's.
constexpr std::uint32_t kLargestSize = 64u << 20;

void respond(int listener) {
  for (int fd; (fd = ::accept(listener, nullptr, nullptr)) >= 0;) {
    int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    std::uint32_t sizes[2] = {};
    if (receiveAll(fd, reinterpret_cast<std::uint8_t*>(sizes), sizeof sizes) &&
        ntohl(sizes[0]) <= kLargestSize && ntohl(sizes[1]) <= kLargestSize) {
      std::vector<std::uint8_t> request(ntohl(sizes[0])), reply(ntohl(sizes[1]), 0x5A);
      while (receiveAll(fd, request.data(), request.size()) && sendAll(fd, reply.data(), reply.size())) {
      }
    }
    ::close(fd);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 1 || !argv[0]) return 2;
  ::setenv("QWKVRF_RPC_ADDRESS", kAddress, 1);
  ::setenv("QWKVRF_RPC_PORT", "0", 1);
  const std::int32_t code = qwkvrfInitialize();
  std::int32_t loading = 0;
  nQWOSK100::tLibraryHandle library = nQWOSK100::loadDeviceLibrary("simdevice.dll", &loading);
  std::uint16_t barePort = 0;
  const int listener = listenOnFarAddress(barePort);
  if (listener >= 0) std::thread(respond, listener).detach();
  std::printf("%d %u %u\n", library && listener >= 0 ? code : -1,
              static_cast<unsigned>(nQWZYRPCServer100::tRPCServer::getListeningPort()),
              static_cast<unsigned>(barePort));
  std::fflush(stdout);
  for (int c; (c = std::getchar()) != EOF;) {
  }
  std::int32_t unloaded = 0;
  if (library) nQWOSK100::unloadDeviceLibrary(library, &unloaded);
  qwkvrfCleanup();
  return 0;
}
