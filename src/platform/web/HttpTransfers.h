#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/web/HttpDriver.h"

namespace ringside {

// The errors of a body, or the headers of one response, larger than `cap`.
std::string BodyCapError(std::size_t cap);
std::string HeaderCapError(std::size_t cap);

// The text of a status line for an error status: "HTTP/1.1 404 Not Found".
std::string HttpStatusLine(int status, const std::string& version = "HTTP/1.1",
                           const std::string& reason = "");

// GETs of http: and https: addresses over libcurl's multi interface (the module "web"),
// all moved on by the one thread that calls Perform, each within the limits of a
// WebConfig: connect and read timeouts, an overall deadline, the redirect limit and caps
// on the headers and the body. Whatever passes a limit ends with a network error naming
// it, so a hostile server costs at most the caps in memory and the deadline in time.
// Without the module every request ends at once in a network error that says why.
//
// Every request ends in exactly one call of its completion, made by Add, Perform or
// CancelAll on the calling thread. Only Wake may be called from another thread.
class HttpTransfers {
 public:
  using Completion = HttpDriver::Completion;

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
  // The driver (and its module, its libraries) is made by the thread that moves the
  // requests on, at its first Add or Perform, so that the thread that made the transfers
  // never waits for the libraries to load.
  HttpDriver* Driver();

  WebConfig limits_;
  bool made_ = false;
  std::string missing_;  // why there is no driver
  // Set under idle_.mutex, for Wake.
  std::unique_ptr<HttpDriver> driver_;
  // Perform's wait without a driver.
  struct Idle {
    std::mutex mutex;
    std::condition_variable woken;
    bool wake = false;
  } idle_;
};

}  // namespace ringside
