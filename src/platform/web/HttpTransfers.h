#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/web/WebConfig.h"

namespace ringside {

// What one GET ended in.
struct HttpOutcome {
  bool networkError = false;
  std::string error;  // a network error: what ended the request
  int status = 0;
  std::string statusLine;  // for a status of 400 or more
  std::string body;
};

// The errors of a body, or the headers of one response, larger than `cap`.
std::string BodyCapError(std::size_t cap);
std::string HeaderCapError(std::size_t cap);

// The text of a status line for an error status: "HTTP/1.1 404 Not Found".
std::string HttpStatusLine(int status, const std::string& version = "HTTP/1.1",
                           const std::string& reason = "");

// GETs of http: and https: addresses over libcurl's multi interface, all moved on by the
// one thread that calls Perform, each within the limits of a WebConfig: connect and
// read timeouts, an overall deadline, the redirect limit and caps on the headers and the
// body. Whatever passes a limit ends with a network error naming it, so a hostile server
// costs at most the caps in memory and the deadline in time.
//
// Every request ends in exactly one call of its completion, made by Add, Perform or
// CancelAll on the calling thread. Only Wake may be called from another thread.
class HttpTransfers {
 public:
  using Completion = std::function<void(HttpOutcome)>;

  explicit HttpTransfers(WebConfig limits);
  ~HttpTransfers();  // cancels what is left
  HttpTransfers(const HttpTransfers&) = delete;
  HttpTransfers& operator=(const HttpTransfers&) = delete;

  void Add(const std::string& url, Completion done);
  // Requests not yet completed.
  std::size_t count() const;
  // Moves every request on, waiting up to `maxWaitSeconds` for the network or a Wake,
  // and completes those that ended.
  void Perform(double maxWaitSeconds);
  // Ends a wait in Perform early (any thread).
  void Wake();
  void CancelAll(const std::string& error);

  // One GET run to its end on the calling thread.
  static HttpOutcome Fetch(const WebConfig& limits, const std::string& url);

 private:
  struct Transfer;
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace ringside
