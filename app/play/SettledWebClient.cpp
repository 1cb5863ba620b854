#include "play/SettledWebClient.h"

#include <chrono>
#include <thread>

namespace ringside {

std::shared_ptr<WebRequest> SettledWebClient::Get(std::string_view url) {
  return Settled(inner_->Get(url));
}

std::shared_ptr<WebRequest> SettledWebClient::Download(std::string_view url) {
  return Settled(inner_->Download(url));
}

std::shared_ptr<WebRequest> SettledWebClient::Settled(std::shared_ptr<WebRequest> request) const {
  // Requests answered on the main thread (scripted answers) cannot finish while it
  // waits here; the time limit lets those through unsettled.
  const auto end =
      std::chrono::steady_clock::now() + std::chrono::duration<double>(maxWaitSeconds_);
  while (request && !request->isDone() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return request;
}

}  // namespace ringside
