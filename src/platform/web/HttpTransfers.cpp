/*
 * Passes GETs on to a driver that is made at the first Add or Perform, and stands in for it when
 * none can be had. Without a driver, Add completes each request at once with the reason and
 * Perform only sleeps on a condition variable. Wake may come from another thread, so it and the
 * making of the driver share idle_.mutex. Fetch runs one request through the same path until its
 * completion has filled the outcome.
 */
#include "platform/web/HttpTransfers.h"

#include <chrono>
#include <optional>

namespace ringside {
namespace {

HttpOutcome NetworkError(std::string error) {
  HttpOutcome o;
  o.networkError = true;
  o.error = std::move(error);
  return o;
}

}  // namespace

std::string BodyCapError(std::size_t cap) {
  return "Body over the size cap of " + std::to_string(cap) + " bytes";
}

std::string HeaderCapError(std::size_t cap) {
  return "Headers over the size cap of " + std::to_string(cap) + " bytes";
}

std::string HttpStatusLine(int status, const std::string& version, const std::string& reason) {
  std::string phrase = reason;
  if (phrase.empty()) {
    switch (status) {
      case 400:
        phrase = "Bad Request";
        break;
      case 401:
        phrase = "Unauthorized";
        break;
      case 403:
        phrase = "Forbidden";
        break;
      case 404:
        phrase = "Not Found";
        break;
      case 405:
        phrase = "Method Not Allowed";
        break;
      case 408:
        phrase = "Request Timeout";
        break;
      case 410:
        phrase = "Gone";
        break;
      case 429:
        phrase = "Too Many Requests";
        break;
      case 500:
        phrase = "Internal Server Error";
        break;
      case 502:
        phrase = "Bad Gateway";
        break;
      case 503:
        phrase = "Service Unavailable";
        break;
      case 504:
        phrase = "Gateway Timeout";
        break;
      default:
        // A code not listed gets the name of its class: 418 without a reason gives "HTTP/1.1 418
        // Client Error".
        phrase = status >= 500 ? "Server Error" : "Client Error";
        break;
    }
  }
  return (version.empty() ? std::string("HTTP/1.1") : version) + " " + std::to_string(status) +
         " " + phrase;
}

HttpTransfers::HttpTransfers(WebConfig limits) : limits_(limits) {}

HttpTransfers::~HttpTransfers() = default;

HttpDriver* HttpTransfers::Driver() {
  if (made_) return driver_.get();
  // Set before the attempt and never reset, so a failed module is tried once and later requests
  // end with the same missing_ text.
  made_ = true;
  std::unique_ptr<HttpDriver> driver = HttpDriver::Make(limits_, missing_);
  // Wake reads driver_ from other threads under this lock; the slow making above stays outside it,
  // so a Wake is not held up meanwhile.
  std::lock_guard lock(idle_.mutex);
  driver_ = std::move(driver);
  // A wake that came while there was no driver yet ends its first wait.
  if (driver_ && idle_.wake) driver_->Wake();
  idle_.wake = false;
  return driver_.get();
}

void HttpTransfers::Add(const std::string& url, Completion done) {
  HttpDriver* driver = Driver();
  if (!driver) return done(NetworkError(missing_));
  driver->Add(url, std::move(done));
}

std::size_t HttpTransfers::count() const { return driver_ ? driver_->count() : 0; }

void HttpTransfers::Perform(double maxWaitSeconds) {
  if (HttpDriver* driver = Driver()) return driver->Perform(maxWaitSeconds);
  // Nothing is ever on its way: only wait, as long as asked or until woken.
  std::unique_lock lock(idle_.mutex);
  idle_.woken.wait_for(lock, std::chrono::duration<double>(maxWaitSeconds),
                       [this] { return idle_.wake; });
  idle_.wake = false;
}

void HttpTransfers::Wake() {
  {
    std::lock_guard lock(idle_.mutex);
    // Testing driver_ and setting the flag under one lock means a wake either reaches the driver
    // or is left for Driver() to pass on.
    if (driver_) return driver_->Wake();
    idle_.wake = true;
  }
  idle_.woken.notify_one();
}

void HttpTransfers::CancelAll(const std::string& error) {
  if (driver_) driver_->CancelAll(error);
}

HttpOutcome HttpTransfers::Fetch(const WebConfig& limits, const std::string& url) {
  HttpTransfers transfers(limits);
  std::optional<HttpOutcome> outcome;
  // The completion may run inside Add itself, and then the loop below never starts.
  transfers.Add(url, [&outcome](HttpOutcome o) { outcome = std::move(o); });
  while (!outcome) transfers.Perform(1.0);
  return std::move(*outcome);
}

}  // namespace ringside
