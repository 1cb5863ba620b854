#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandLine.h"
#include "ContentServer.h"

namespace ringside {
namespace {

// `ringside serve` with the arguments given; what it wrote to the error stream.
int Serve(std::vector<std::string> args, std::string& errors) {
  args.insert(args.begin(),
              {"ringside", "--settings", RINGSIDE_SOURCE_DIR "/content/settings.json", "serve"});
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  ::testing::internal::CaptureStderr();
  int code = CommandLine::Main(static_cast<int>(argv.size()), argv.data());
  errors = ::testing::internal::GetCapturedStderr();
  return code;
}

// The port served is the one asked for or none: a number beyond the port range and a
// port another server holds are refused with one line, and nothing listens.
TEST(ServeCommand, RefusesAPortOutOfRangeOrInUse) {
  std::string errors;
  EXPECT_EQ(Serve({"--port", "70001"}, errors), 2);
  EXPECT_EQ(errors, "ringside serve: port 70001 is not a port number (0 to 65535)\n");

  ContentServer holder(RINGSIDE_SOURCE_DIR "/content");
  const int port = holder.Start(0);
  EXPECT_EQ(Serve({"--port", std::to_string(port)}, errors), 1);  // a failure, not a usage error
  EXPECT_EQ(errors, "ringside serve: cannot listen on 127.0.0.1:" + std::to_string(port) +
                        ": Address already in use\n");
}

}  // namespace
}  // namespace ringside
