// Preloaded into quillpop: its first connection to a local socket is made, every later one is
// refused, as by a server that takes no more clients.
#include <dlfcn.h>
#include <sys/socket.h>

#include <cerrno>

extern "C" int connect(int fd, const sockaddr *address, socklen_t length) {
    using Connect = int (*)(int, const sockaddr *, socklen_t);
    static Connect real_connect = reinterpret_cast<Connect>(dlsym(RTLD_NEXT, "connect"));
    static bool connected = false;
    if (address->sa_family != AF_UNIX) return real_connect(fd, address, length);
    if (connected) {
        errno = ECONNREFUSED;
        return -1;
    }
    const int result = real_connect(fd, address, length);
    connected = result == 0;
    return result;
}
