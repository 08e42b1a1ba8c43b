#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the tests, on a free port, in this process: one thread
// accepts, one thread per connection runs the route's handler. Every answer closes its
// connection. Handlers write raw bytes, so a test can misbehave as a server may (stop halfway,
// trickle, never end); helpers below make the usual answers.
//
//     LoopbackServer server;
//     server.Route("/feed.xml", LoopbackServer::Body("<rss .../>", "application/rss+xml"));
//     Get(server.Url("/feed.xml"));
//
// A server made with ForwardProxy() instead relays every request whose target is an absolute
// "http://127.0.0.1:port/..." address to that port, as an HTTP proxy does.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace ss::test {

struct LoopbackRequest {
    std::string Method;
    std::string Target;                          // as sent: "/path?query", or "http://host:port/path" to a proxy
    std::string Path;                            // without the query
    std::map<std::string, std::string> Headers;  // names in lower case
};

class LoopbackConnection {
public:
    LoopbackConnection(int socket, const std::atomic<bool>& stopping, std::mutex& mutex, std::condition_variable& wake);
    // False once the client has gone or the server stops.
    bool Send(std::string_view bytes);
    // A whole answer with Content-Length; extra header lines end in "\r\n".
    bool Respond(int status, std::string_view body, std::string_view contentType = "text/plain",
                 std::string_view extraHeaders = {});
    // Waits, ending early when the server stops; false then.
    bool Pause(std::chrono::milliseconds time);
    int Socket() const { return socket_; }

private:
    int socket_;
    const std::atomic<bool>& stopping_;
    std::mutex& mutex_;
    std::condition_variable& wake_;
};

class LoopbackServer {
public:
    using Handler = std::function<void(const LoopbackRequest&, LoopbackConnection&)>;

    LoopbackServer();
    ~LoopbackServer();  // ends the connections still open (their Send fails) and joins them
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // `path` without the query; an unrouted path answers 404.
    void Route(const std::string& path, Handler handler);
    // Relay absolute targets to 127.0.0.1 ports instead of routing.
    void ForwardProxy();

    int Port() const { return port_; }
    // "http://127.0.0.1:<port><path>"
    std::string Url(std::string_view path) const;
    // Every request received so far, in order.
    std::vector<LoopbackRequest> Requests() const;

    // The usual answers.
    static Handler Body(std::string body, std::string contentType = "text/plain");
    static Handler Status(int status);
    static Handler Redirect(std::string location, int status = 302);
    // The body gzip-compressed, with "Content-Encoding: gzip".
    static Handler Gzip(std::string body, std::string contentType = "text/plain");
    // Announces `body` but sends only its first half, then closes.
    static Handler CutOff(std::string body);
    // One byte of `body` a second.
    static Handler Trickle(std::string body);
    // `size` bytes of 'x' sent as they are made, never held whole.
    static Handler Huge(int64_t size);

private:
    void AcceptLoop();
    void Serve(int socket);
    void Relay(const LoopbackRequest& request, LoopbackConnection& connection);

    int listener_ = -1;
    int port_ = 0;
    bool forward_ = false;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::map<std::string, Handler> routes_;
    std::vector<LoopbackRequest> requests_;
    std::vector<int> open_;  // sockets of connections being served
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

// `text` gzip-compressed.
std::string GzipText(std::string_view text);

}  // namespace ss::test
