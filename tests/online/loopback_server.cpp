#include "online/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace ss::test {

namespace {

// Gives the reason phrase for the status line; codes not listed here, such as 502, get the word
// "Status".
const char* Reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

// The request head, up to the blank line; empty when the client sent none.
std::string ReadHead(int socket, const std::atomic<bool>& stopping)
{
    std::string head;
    char buffer[4096];
    // Reading stops at the blank line that ends the head, at 64 KiB, or when the server stops. The
    // 100 ms poll means a stop is noticed within that time even if the client sends nothing.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536 && !stopping) {
        pollfd p{socket, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0)
            continue;
        const ssize_t n = recv(socket, buffer, sizeof buffer, 0);
        // Zero means the client closed the connection and a negative value is an error; either
        // gives an empty head, so Serve records and answers nothing.
        if (n <= 0)
            return {};
        // A read may also carry bytes past the blank line; they stay in the head and the header
        // loop reads them as further lines.
        head.append(buffer, size_t(n));
    }
    return head;
}

LoopbackRequest ParseHead(const std::string& head)
{
    LoopbackRequest r;
    size_t lineEnd = head.find("\r\n");
    const std::string first = head.substr(0, lineEnd);
    // The request line is split at its first and last space. For example, "GET /a?x=1 HTTP/1.1"
    // gives Method "GET", Target "/a?x=1" and Path "/a".
    const size_t space1 = first.find(' '), space2 = first.rfind(' ');
    r.Method = first.substr(0, space1);
    r.Target = first.substr(space1 + 1, space2 - space1 - 1);
    r.Path = r.Target.substr(0, r.Target.find('?'));
    // Walks each following line; the empty line before the blank line has no colon and is skipped.
    while (lineEnd != std::string::npos) {
        const size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        const std::string line = head.substr(start, lineEnd - start);
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string name = line.substr(0, colon);
        // Header names are lower-cased so tests can look up "user-agent" whatever case the client
        // sent; a repeated header keeps its last value.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        // Spaces after the colon are dropped, so "Host:   x" stores "x".
        const size_t value = line.find_first_not_of(' ', colon + 1);
        r.Headers[name] = value == std::string::npos ? "" : line.substr(value);
    }
    return r;
}

}  // namespace

LoopbackConnection::LoopbackConnection(int socket, const std::atomic<bool>& stopping, std::mutex& mutex,
                                       std::condition_variable& wake)
    : socket_(socket),
      stopping_(stopping),
      mutex_(mutex),
      wake_(wake)
{}

bool LoopbackConnection::Send(std::string_view bytes)
{
    while (!bytes.empty()) {
        if (stopping_)
            return false;
        pollfd p{socket_, POLLOUT, 0};
        // Waiting for writability in 100 ms steps lets a stop end the send even when the client
        // has stopped reading.
        if (poll(&p, 1, 100) <= 0)
            continue;
        // With MSG_NOSIGNAL, writing to a closed peer returns an error instead of raising SIGPIPE
        // in the test process.
        const ssize_t n = send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        // A partial send leaves the rest of the bytes for the next round of the loop.
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

bool LoopbackConnection::Respond(int status, std::string_view body, std::string_view contentType,
                                 std::string_view extraHeaders)
{
    // For example, Respond(404, "not found") writes "HTTP/1.1 404 Not Found", Content-Type
    // text/plain and Content-Length 9, then closes the connection.
    std::string head = "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) + "\r\n" +
                       "Content-Type: " + std::string(contentType) + "\r\n" +
                       "Content-Length: " + std::to_string(body.size()) + "\r\n" + std::string(extraHeaders) +
                       "Connection: close\r\n\r\n";
    // The body is not sent if sending the head failed.
    return Send(head) && Send(body);
}

bool LoopbackConnection::Pause(std::chrono::milliseconds time)
{
    std::unique_lock lock(mutex_);
    // The predicate makes wait_for return true once stopping is set, so Pause returns false on a
    // stop and true after the full wait; the destructor's notify_all wakes it early.
    return !wake_.wait_for(lock, time, [this] { return stopping_.load(); });
}

LoopbackServer::LoopbackServer()
{
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;  // the system picks a free port
    socklen_t length = sizeof address;
    // Any failing step throws, so a server that was constructed always has a bound port.
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 64) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("the loopback server cannot listen");
    // getsockname reads back the port the system chose for port 0.
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

LoopbackServer::~LoopbackServer()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Shutting the sockets down wakes the threads serving them: recv returns 0 and sends fail.
        for (int s : open_)
            shutdown(s, SHUT_RDWR);
    }
    wake_.notify_all();
    // The acceptor is joined before the listener is closed and before connections_ is walked,
    // because the acceptor polls the listener and appends to connections_.
    acceptor_.join();
    close(listener_);
    // Finished connection threads are only joined here, so connections_ keeps every thread
    // started.
    for (std::thread& t : connections_)
        t.join();
}

void LoopbackServer::Route(const std::string& path, Handler handler)
{
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(handler);
}

void LoopbackServer::ForwardProxy()
{
    forward_ = true;
}

std::string LoopbackServer::Url(std::string_view path) const
{
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::vector<LoopbackRequest> LoopbackServer::Requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

void LoopbackServer::AcceptLoop()
{
    while (!stopping_) {
        pollfd p{listener_, POLLIN, 0};
        // The 50 ms poll lets the loop notice stopping_ soon after the destructor sets it.
        if (poll(&p, 1, 50) <= 0)
            continue;
        const int s = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (s < 0)
            continue;
        std::lock_guard lock(mutex_);
        open_.push_back(s);
        // The thread is started while the mutex is held; Serve's own lock waits until this push
        // has finished.
        connections_.emplace_back([this, s] { Serve(s); });
    }
}

void LoopbackServer::Serve(int socket)
{
    // An empty head (client gone, server stopping, or nothing sent) skips both recording and
    // answering.
    const std::string head = ReadHead(socket, stopping_);
    if (!head.empty()) {
        const LoopbackRequest request = ParseHead(head);
        Handler handler;
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(request);
            // The handler is copied under the lock and run without it, so a slow handler such as
            // Trickle does not block Route, Requests or other connections.
            if (const auto route = routes_.find(request.Path); route != routes_.end())
                handler = route->second;
        }
        LoopbackConnection connection(socket, stopping_, mutex_, wake_);
        // Proxy mode takes precedence over any route.
        if (forward_)
            Relay(request, connection);
        else if (handler)
            handler(request, connection);
        else
            connection.Respond(404, "not found");
    }
    std::lock_guard lock(mutex_);
    // The socket leaves open_ before it is closed, so the destructor never shuts down a descriptor
    // number that was already reused.
    open_.erase(std::find(open_.begin(), open_.end(), socket));
    close(socket);
}

void LoopbackServer::Relay(const LoopbackRequest& request, LoopbackConnection& connection)
{
    constexpr std::string_view kPrefix = "http://127.0.0.1:";
    // Only absolute targets with this prefix are relayed; an ordinary "/path" target gets 502.
    if (request.Target.rfind(kPrefix, 0) != 0) {
        connection.Respond(502, "this proxy forwards to 127.0.0.1 only");
        return;
    }
    const std::string rest = request.Target.substr(kPrefix.size());
    const size_t slash = rest.find('/');
    const int port = std::stoi(rest.substr(0, slash));
    const std::string path = slash == std::string::npos ? "/" : rest.substr(slash);
    const int upstream = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(uint16_t(port));
    if (connect(upstream, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(upstream);
        connection.Respond(502, "upstream refused");
        return;
    }
    std::string head = request.Method + " " + path + " HTTP/1.1\r\n";
    // Headers are forwarded under the lower-case names ParseHead gave them. Connection headers are
    // dropped and replaced by "connection: close", so upstream ends the answer by closing.
    for (const auto& [name, value] : request.Headers)
        if (name != "proxy-connection" && name != "connection")
            head += name + ": " + value + "\r\n";
    head += "connection: close\r\n\r\n";
    LoopbackConnection up(upstream, stopping_, mutex_, wake_);
    // Copies each piece from upstream to the client until upstream closes, the client is gone, or
    // the server stops.
    if (up.Send(head)) {
        char buffer[16384];
        while (!stopping_) {
            pollfd p{upstream, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0)
                continue;
            const ssize_t n = recv(upstream, buffer, sizeof buffer, 0);
            if (n <= 0 || !connection.Send({buffer, size_t(n)}))
                break;
        }
    }
    close(upstream);
}

LoopbackServer::Handler LoopbackServer::Body(std::string body, std::string contentType)
{
    // The body and content type are captured in the handler, so every request to the route gets
    // the same answer.
    return [body = std::move(body), contentType = std::move(contentType)](
               const LoopbackRequest&, LoopbackConnection& c) { c.Respond(200, body, contentType); };
}

LoopbackServer::Handler LoopbackServer::Status(int status)
{
    return [status](const LoopbackRequest&, LoopbackConnection& c) {
        c.Respond(status, "status " + std::to_string(status));
    };
}

LoopbackServer::Handler LoopbackServer::Redirect(std::string location, int status)
{
    return [location = std::move(location), status](const LoopbackRequest&, LoopbackConnection& c) {
        // The answer has an empty body; the Location header line ends in CRLF, as Respond
        // requires.
        c.Respond(status, "", "text/plain", "Location: " + location + "\r\n");
    };
}

LoopbackServer::Handler LoopbackServer::Gzip(std::string body, std::string contentType)
{
    return
        [zipped = GzipText(body), contentType = std::move(contentType)](const LoopbackRequest&, LoopbackConnection& c) {
            c.Respond(200, zipped, contentType, "Content-Encoding: gzip\r\n");
        };
}

LoopbackServer::Handler LoopbackServer::CutOff(std::string body)
{
    return [body = std::move(body)](const LoopbackRequest&, LoopbackConnection& c) {
        // The full length is announced but only half is sent: 10000 announced, 5000 sent, then the
        // connection closes early.
        c.Send("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n");
        c.Send(std::string_view(body).substr(0, body.size() / 2));
    };
}

LoopbackServer::Handler LoopbackServer::Trickle(std::string body)
{
    return [body = std::move(body)](const LoopbackRequest&, LoopbackConnection& c) {
        if (!c.Send("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                    "\r\nConnection: close\r\n\r\n"))
            return;
        // Sends one byte, then pauses one second, so 1000 bytes take about 1000 seconds; a stop or
        // a departed client ends it early.
        for (char byte : body)
            if (!c.Send(std::string_view(&byte, 1)) || !c.Pause(std::chrono::seconds(1)))
                return;
    };
}

LoopbackServer::Handler LoopbackServer::Huge(int64_t size)
{
    return [size](const LoopbackRequest&, LoopbackConnection& c) {
        if (!c.Send("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(size) + "\r\nConnection: close\r\n\r\n"))
            return;
        // One 64 KiB chunk is reused and the last slice is trimmed: a size of 100000 sends 65536
        // bytes, then 34464.
        const std::string chunk(1 << 16, 'x');
        for (int64_t sent = 0; sent < size; sent += int64_t(chunk.size()))
            if (!c.Send(
                    std::string_view(chunk).substr(0, size_t(std::min<int64_t>(int64_t(chunk.size()), size - sent)))))
                return;
    };
}

std::string GzipText(std::string_view text)
{
    z_stream z{};
    // windowBits 15 + 16 asks zlib for a gzip wrapper instead of a zlib one, at the fastest
    // compression level.
    deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // deflateBound plus 32 spare bytes leaves room for the whole output, so a single Z_FINISH call
    // can complete it.
    std::string out(deflateBound(&z, uLong(text.size())) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = uInt(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    // Trims the buffer to the bytes deflate actually wrote.
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

}  // namespace ss::test
