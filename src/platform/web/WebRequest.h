#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Routine.h"

namespace ringside {

// A downloaded picture: its name is the address it came from, its bytes are the body.
// An empty body is no picture.
struct Picture {
  std::string name;
  std::shared_ptr<const std::string> bytes;
  bool empty() const { return !bytes || bytes->empty(); }
};

// One GET. Created on the main thread, completed once by whichever thread ran it; the
// results read as empty until isDone() is true, so a waiting routine polls isDone()
// and reads nothing half-written.
class WebRequest {
 public:
  enum class Kind { Text, Picture };

  WebRequest(std::string_view url, Kind kind) : url_(url), kind_(kind) {}
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  const std::string& url() const { return url_; }
  Kind kind() const { return kind_; }

  bool isDone() const { return done_.load(std::memory_order_acquire); }
  // A routine's wait for the end of the request, which the routine keeps alive meanwhile:
  //   WaitUntil finished = request->Finished();
  //   co_await finished;
  // (It holds only this request's address, so waiting allocates nothing.)
  WaitUntil Finished() const {
    return WaitUntil{[this] { return isDone(); }};
  }
  // No response: refused, timed out, cut short, too large, too many redirects.
  bool isNetworkError() const { return isDone() && networkError_; }
  // A response with a status of 400 or more.
  bool isHttpError() const { return isDone() && !networkError_ && status_ >= 400; }
  // 0 until done, and on a network error.
  int status() const { return isDone() ? status_ : 0; }
  // "HTTP/1.1 404 Not Found" for an error status, the library's error name for a
  // network error, empty otherwise.
  const std::string& error() const;
  const std::string& text() const;
  // Downloads: the body as a picture named after the address; an empty body or an
  // error status is no picture.
  Picture picture() const;
  // Why a download brought no picture, for the maker's log: the address and the error
  // (the cap that was hit, the status), or that the body was empty.
  std::string PictureFailure() const;
  // The request's own text form, as an object prints itself.
  std::string ToString() const;

  // Completion (once; later calls are ignored).
  void CompleteResponse(int status, std::string statusLine, std::string body);
  void CompleteNetworkError(std::string error);

 private:
  friend class WebRequestPool;
  // A new request in this one's room; only while nobody else holds it.
  void Reuse(std::string_view url, Kind kind);
  bool Claim();
  void Publish();

  std::string url_;
  Kind kind_;
  std::atomic<bool> claimed_{false};
  std::atomic<bool> done_{false};
  bool networkError_ = false;
  int status_ = 0;
  std::string error_;
  std::shared_ptr<const std::string> body_;
};

}  // namespace ringside
