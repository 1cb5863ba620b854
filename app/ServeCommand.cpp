// `ringside serve [--port N]`: the shipped feeds and pictures on a loopback port.
#include <pthread.h>
#include <signal.h>

#include <iostream>

#include "Application.h"
#include "CommandLine.h"
#include "ContentServing.h"

namespace ringside {
namespace {

void SetupServe(CLI::App& root, CommonOptions& options) {
  auto* serve =
      root.add_subcommand("serve", "serve the shipped feeds, pictures and pages on 127.0.0.1");
  auto port = std::make_shared<int>(0);
  auto* portOption = serve->add_option(
      "--port", *port, "port, 0 for any free one (default: the settings' serve.port)");
  serve->callback([&options, port, portOption] {
    options.Run("serve", [&] {
      Settings settings = options.LoadSettings();
      int wanted = portOption->count() > 0 ? *port : settings.Get<int>("serve.port", 8765);
      // Signals are taken by this thread only (the server's thread inherits the mask), so
      // the server stops cleanly on them; a refused start puts the mask back.
      sigset_t stopSignals, previous;
      sigemptyset(&stopSignals);
      sigaddset(&stopSignals, SIGINT);
      sigaddset(&stopSignals, SIGTERM);
      pthread_sigmask(SIG_BLOCK, &stopSignals, &previous);
      std::unique_ptr<ContentServing> server =
          ContentServing::Make(Application::ContentDir(settings));
      int bound = 0;
      try {
        bound = server->Start(wanted);
      } catch (const std::exception&) {
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        throw;
      }
      std::cout << "serving content on http://127.0.0.1:" << bound << " (Ctrl-C stops)"
                << std::endl;
      int signal = 0;
      sigwait(&stopSignals, &signal);
      server->Stop();
    });
  });
}

}  // namespace

RINGSIDE_SUBCOMMAND(serve, SetupServe)

}  // namespace ringside
