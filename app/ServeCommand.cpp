// `ringside serve [--port N]`: the shipped feeds and pictures on a loopback port.
#include <pthread.h>
#include <signal.h>

#include <iostream>
#include <thread>

#include "Application.h"
#include "CommandLine.h"
#include "ContentServer.h"

namespace ringside {
namespace {

void SetupServe(CLI::App& root, CommonOptions& options) {
  auto* serve = root.add_subcommand("serve", "serve the shipped feeds and pictures on 127.0.0.1");
  auto port = std::make_shared<int>(-1);
  serve->add_option("--port", *port, "port (default: the settings' serve.port)");
  serve->callback([&options, port] {
    try {
      Settings settings = options.LoadSettings();
      int wanted = *port >= 0 ? *port : settings.Get<int>("serve.port", 8765);
      // Signals are taken by this thread only, so the server stops cleanly on them.
      sigset_t stopSignals;
      sigemptyset(&stopSignals);
      sigaddset(&stopSignals, SIGINT);
      sigaddset(&stopSignals, SIGTERM);
      pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
      ContentServer server(Application::ContentDir(settings));
      int bound = server.Bind(wanted);
      if (bound < 0) {
        std::cerr << "ringside serve: cannot listen on 127.0.0.1:" << wanted << '\n';
        options.exitCode = 2;
        return;
      }
      std::cout << "serving content on http://127.0.0.1:" << bound << " (Ctrl-C stops)"
                << std::endl;
      std::thread listener([&server] { server.Run(); });
      int signal = 0;
      sigwait(&stopSignals, &signal);
      server.Stop();
      listener.join();
    } catch (const std::exception& e) {
      std::cerr << "ringside serve: " << e.what() << '\n';
      options.exitCode = 2;
    }
  });
}

}  // namespace

RINGSIDE_SUBCOMMAND(serve, SetupServe)

}  // namespace ringside
