/*
 * Runs the GETs on one libcurl multi handle. Add sets up an easy handle whose callbacks write into
 * a Transfer, and State's map owns that Transfer until the request ends. Perform waits, moves the
 * transfers on, and then ends those that libcurl reports done and those that ran past a limit kept
 * here. Endings of added transfers go through State::Finish, which frees the handle before it
 * calls the completion. A static initialiser at the end registers the driver with HttpDriver.
 */
#include "platform/web/curl/CurlDriver.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/web/HttpTransfers.h"
#include "platform/web/WebAddress.h"

namespace ringside {
namespace {

using SteadyClock = std::chrono::steady_clock;

HttpOutcome NetworkError(std::string error) {
  HttpOutcome o;
  o.networkError = true;
  o.error = std::move(error);
  return o;
}

// The short names the log has always shown for each way a request fails.
std::string ErrorName(CURLcode code, bool connected) {
  switch (code) {
    case CURLE_URL_MALFORMAT:
      return "Unsupported address";
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
      return "Connection";
    case CURLE_OPERATION_TIMEDOUT:  // only the connect timeout is curl's to keep
      // Once connected, a timeout is named like the read limit in Expired().
      return connected ? "Read" : "ConnectionTimeout";
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_BAD_CONTENT_ENCODING:
      return "Read";
    case CURLE_SEND_ERROR:
      return "Write";
    case CURLE_TOO_MANY_REDIRECTS:
      return "ExceedRedirectCount";
    case CURLE_SSL_CONNECT_ERROR:
      return "SSLConnection";
    case CURLE_PEER_FAILED_VERIFICATION:
      return "SSLServerVerification";
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
      return "SSLLoadingCerts";
    case CURLE_ABORTED_BY_CALLBACK:
      return "Canceled";
    default:
      return curl_easy_strerror(code);
  }
}

void InitialiseCurlOnce() {
  // Before any other thread uses libcurl, and never cleaned up: other clients may
  // still be running at exit.
  static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
  (void)initialised;
}

}  // namespace

struct CurlDriver::Transfer {
  CURL* easy = nullptr;
  Completion done;
  // Borrowed from State, which outlives its transfers.
  const WebConfig* limits = nullptr;
  SteadyClock::time_point start;
  SteadyClock::time_point lastByte;  // or when the connection came up
  bool connected = false;
  // Tells an overlong header line from other failures when libcurl reports CURLE_OUT_OF_MEMORY.
  bool inHeaders = true;
  std::size_t headerBytes = 0;  // of the response being read
  std::string version;
  std::string reason;
  std::string body;
  // Returning 0 from a callback gives libcurl only a general write error, so the real cause is
  // kept here for Finish.
  std::string refused;  // the limit a callback enforced, when one did

  static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t length = size * count;
    t.lastByte = SteadyClock::now();
    std::string_view line(data, length);
    if (line.starts_with("HTTP/")) {  // a new response: the one before was a redirect
      t.inHeaders = true;
      // The cap counts per response, so a chain of redirects does not add up its headers.
      t.headerBytes = 0;
      t.body.clear();
      t.ReadStatusLine(line);
    } else if (line == "\r\n" || line == "\n") {
      t.inHeaders = false;
    }
    t.headerBytes += length;
    // The status line and the blank line count too. With the default cap of 65536, a total of
    // exactly 65536 bytes passes and 65537 is refused.
    if (t.headerBytes > t.limits->maxHeaderBytes) {
      t.refused = HeaderCapError(t.limits->maxHeaderBytes);
      return 0;
    }
    return length;
  }

  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t length = size * count;
    t.lastByte = SteadyClock::now();
    // Checked before appending, so the stored body never grows past the cap, also when the server
    // announced no length.
    if (t.body.size() + length > t.limits->maxBodyBytes) {
      t.refused = BodyCapError(t.limits->maxBodyBytes);
      return 0;
    }
    t.body.append(data, length);
    return length;
  }

  // libcurl calls this once the connection is up and before it sends the request. Restarting
  // lastByte here keeps the connecting time out of the read timeout: after 4 s of connecting, the
  // server still has the full 10 s by default.
  static int OnConnected(void* user, char*, char*, int, int) {
    auto& t = *static_cast<Transfer*>(user);
    t.connected = true;
    t.lastByte = SteadyClock::now();
    return CURL_PREREQFUNC_OK;
  }

  // "HTTP/1.1 404 Not Found\r\n": the version and the reason phrase.
  void ReadStatusLine(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    // For "HTTP/1.1 404 Not Found" the spaces are at 8 and 12, giving the version "HTTP/1.1" and
    // the reason "Not Found". "HTTP/2 404 " leaves the reason empty, and HttpStatusLine then
    // supplies the phrase.
    std::size_t space = line.find(' ');
    version = std::string(line.substr(0, space));
    reason.clear();
    if (space == std::string_view::npos) return;
    std::size_t second = line.find(' ', space + 1);
    if (second != std::string_view::npos) reason = std::string(line.substr(second + 1));
  }

  // The limit of ours that has run out at `now`, if any.
  std::optional<std::string> Expired(SteadyClock::time_point now) const {
    using Seconds = std::chrono::duration<double>;
    // Measured from Add and tested first, so the deadline is the one named when both limits have
    // passed.
    if (Seconds(now - start).count() >= limits->deadlineSeconds)
      return fmt::format("Request over the deadline of {} s", limits->deadlineSeconds);
    if (connected && Seconds(now - lastByte).count() >= limits->readTimeoutSeconds) return "Read";
    return std::nullopt;
  }

  // Seconds until Expired() could change.
  double SecondsLeft(SteadyClock::time_point now) const {
    using Seconds = std::chrono::duration<double>;
    // With the defaults, 25 s after the start and 3 s after the last byte, 5 s of the deadline and
    // 7 s of the read timeout remain, so the answer is 5.
    double left = limits->deadlineSeconds - Seconds(now - start).count();
    if (connected)
      left = std::min(left, limits->readTimeoutSeconds - Seconds(now - lastByte).count());
    return std::max(0.0, left);
  }
};

struct CurlDriver::State {
  WebConfig limits;
  CURLM* multi = nullptr;
  std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers;

  void Finish(CURL* easy, HttpOutcome outcome) {
    auto it = transfers.find(easy);
    if (it == transfers.end()) return;
    // The transfer leaves the map before its completion runs, so the completion runs once, may add
    // new requests, and no longer finds this one in count(). The local pointer keeps the Transfer
    // alive until the call returns.
    std::unique_ptr<Transfer> transfer = std::move(it->second);
    transfers.erase(it);
    // The handle has to leave the multi handle before it is cleaned up.
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    transfer->done(std::move(outcome));
  }

  void Finish(CURL* easy, CURLcode code) {
    auto it = transfers.find(easy);
    if (it == transfers.end()) return;
    Transfer& t = *it->second;
    // Comes before the tests on the code, which would otherwise report a cap enforced here as a
    // plain write error.
    if (!t.refused.empty()) return Finish(easy, NetworkError(t.refused));
    // libcurl's own refusal of a single header line longer than it keeps (100 KB).
    if (code == CURLE_OUT_OF_MEMORY && t.inHeaders)
      return Finish(easy, NetworkError(HeaderCapError(limits.maxHeaderBytes)));
    if (code == CURLE_FILESIZE_EXCEEDED)
      return Finish(easy, NetworkError(BodyCapError(limits.maxBodyBytes)));
    // A redirect to another scheme, or an answer without a status line (HTTP/0.9).
    if (code == CURLE_UNSUPPORTED_PROTOCOL)
      return Finish(easy, NetworkError(t.version.empty() ? "Read" : "Unsupported address"));
    if (code != CURLE_OK) return Finish(easy, NetworkError(ErrorName(code, t.connected)));
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    HttpOutcome o;
    o.status = static_cast<int>(status);
    // The status line of the last response, since each new one overwrites the version and reason
    // of a redirect before it.
    if (o.status >= 400) o.statusLine = HttpStatusLine(o.status, t.version, t.reason);
    o.body = std::move(t.body);
    Finish(easy, std::move(o));
  }
};

CurlDriver::CurlDriver(const WebConfig& limits) : state_(std::make_unique<State>()) {
  // The global set-up has to come before the first multi or easy handle is made.
  InitialiseCurlOnce();
  state_->limits = limits;
  state_->multi = curl_multi_init();
}

CurlDriver::~CurlDriver() {
  // Must come before the multi handle is cleaned up, because Finish still removes each handle from
  // it. The completions therefore run inside this destructor.
  CancelAll("Canceled");
  curl_multi_cleanup(state_->multi);
}

void CurlDriver::Add(const std::string& url, Completion done) {
  // An address that is not for the web completes here, before any handle is made.
  if (!WebAddress::IsWeb(url)) return done(NetworkError("Unsupported address"));
  CURL* easy = curl_easy_init();
  if (!easy || !state_->multi) {
    if (easy) curl_easy_cleanup(easy);
    return done(NetworkError("Unknown"));
  }
  const WebConfig& limits = state_->limits;
  auto transfer = std::make_unique<Transfer>();
  transfer->easy = easy;
  transfer->done = std::move(done);
  transfer->limits = &limits;
  transfer->start = transfer->lastByte = SteadyClock::now();
  // Stays valid for the callbacks: the map moves only the owning pointer, not the Transfer itself.
  Transfer* t = transfer.get();

  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  // Keeps libcurl from using signals for its timeouts, which would disturb a program with several
  // threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // Keeps a redirect from leading to another scheme, such as file:.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_PROXY, "");  // as before: straight to the server
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Ringside");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(limits.maxRedirects));
  // At least 1 ms, because libcurl reads 0 as its own default timeout: 0.0004 s would round to 0,
  // while 5 s gives 5000.
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                   std::max(1L, std::lround(limits.connectTimeoutSeconds * 1000)));
  // Lets libcurl refuse a body whose announced length is over the cap before reading it; OnBody
  // counts the bytes that really arrive.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, t);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, t);
  curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &Transfer::OnConnected);
  curl_easy_setopt(easy, CURLOPT_PREREQDATA, t);

  state_->transfers.emplace(easy, std::move(transfer));
  if (curl_multi_add_handle(state_->multi, easy) != CURLM_OK) {
    // Undone by hand instead of through Finish, as the handle never joined the multi handle. The
    // completion is moved out first so that it runs after the entry is gone.
    auto it = state_->transfers.find(easy);
    Completion failed = std::move(it->second->done);
    state_->transfers.erase(it);
    curl_easy_cleanup(easy);
    failed(NetworkError("Unknown"));
  }
}

std::size_t CurlDriver::count() const { return state_->transfers.size(); }

void CurlDriver::Perform(double maxWaitSeconds) {
  State& s = *state_;
  SteadyClock::time_point now = SteadyClock::now();
  double wait = maxWaitSeconds;
  // The nearest limit shortens the wait, so a silent server is noticed on time even when the
  // caller allows a longer one.
  for (const auto& [easy, transfer] : s.transfers)
    wait = std::min(wait, transfer->SecondsLeft(now));
  // Rounded up, so a limit that is about to pass is not polled for in a busy loop.
  int waitMs = static_cast<int>(std::ceil(std::max(0.0, wait) * 1000));
  curl_multi_poll(s.multi, nullptr, 0, waitMs, nullptr);
  int running = 0;
  curl_multi_perform(s.multi, &running);
  int left = 0;
  // Finish removes the handle, after which the message may no longer be read; its handle and
  // result are copied as arguments before that.
  while (CURLMsg* message = curl_multi_info_read(s.multi, &left))
    if (message->msg == CURLMSG_DONE) s.Finish(message->easy_handle, message->data.result);

  now = SteadyClock::now();
  // Collected first, because Finish erases from the map and would break the loop over it. A handle
  // that a completion has ended meanwhile is no longer found, and Finish then does nothing.
  std::vector<std::pair<CURL*, std::string>> expired;
  for (const auto& [easy, transfer] : s.transfers)
    if (std::optional<std::string> limit = transfer->Expired(now))
      expired.emplace_back(easy, std::move(*limit));
  for (auto& [easy, limit] : expired) s.Finish(easy, NetworkError(std::move(limit)));
}

// libcurl allows this call from any thread, and it ends a curl_multi_poll that is waiting.
void CurlDriver::Wake() { curl_multi_wakeup(state_->multi); }

void CurlDriver::CancelAll(const std::string& error) {
  // Starts again from the first entry each time, since Finish erases it and its completion may
  // change the map. A request added by a completion is cancelled as well.
  while (!state_->transfers.empty())
    state_->Finish(state_->transfers.begin()->first, NetworkError(error));
}

}  // namespace ringside

// Opened as the module "web", this is the program's HTTP client.
namespace {
// Its initialiser runs when the module is loaded, which puts the factory in place for
// HttpDriver::Make; the value itself is not read.
[[maybe_unused]] const bool ringside_curl_driver =
    ::ringside::HttpDriver::Provide([](const ::ringside::WebConfig& limits) {
      return std::unique_ptr<::ringside::HttpDriver>(
          std::make_unique<::ringside::CurlDriver>(limits));
    });
}  // namespace
