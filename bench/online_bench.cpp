// Online benchmarks:
//   BM_RankNeighbourSwaps/5000, BM_RankStable/5000, BM_RankStable/100000 — the leaderboard's
//     ranking, the literal neighbour-swap passes against the stable sort (goal: 100 000 players
//     under 50 ms).
//   BM_PumpWhileAnswerHangs — one frame's HTTP pump while a request waits on a server that never
//     answers; the counter "longest_ms" is the longest single pump seen (goal: under 20 ms, a
//     frame's budget).
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "online/Ranking.h"
#include "platform/http/HttpClient.h"

namespace {

// A fixed seed gives the same scores for the same n, so both rankings get identical input. The
// lists are parallel: index i is one player in each, so a pass must push to every one. With scores
// from 0 to 5000, 100 000 players share 5001 values, about 20 per score, so ties are common.
online::PlayerLists Players(int n) {
    std::mt19937 gen(11);
    online::PlayerLists l;
    for (int i = 0; i < n; ++i) {
        l.emails.push_back("player" + std::to_string(i) + "@example.org");
        l.usernames.push_back("Player " + std::to_string(i));
        l.CandyScores.push_back(std::uniform_int_distribution<int>(0, 5000)(gen));
        l.dpUrls.push_back("");
        l.hasPicture.push_back(true);
    }
    return l;
}

void BM_RankNeighbourSwaps(benchmark::State& state) {
    const auto players = Players(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Each iteration ranks a new copy, since a list that is already ranked would be a
        // different job. The copy is inside the timed loop, so its cost is part of both rankings'
        // figures.
        auto l = players;
        online::RankByNeighbourSwaps(l);
        benchmark::DoNotOptimize(l.CandyScores.data());
    }
}
BENCHMARK(BM_RankNeighbourSwaps)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_RankStable(benchmark::State& state) {
    const auto players = Players(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto l = players;
        online::RankByScore(l);
        benchmark::DoNotOptimize(l.CandyScores.data());
    }
}
BENCHMARK(BM_RankStable)->Arg(5000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Accepts connections on 127.0.0.1 and never answers.
class SilentServer {
  public:
    // The port stays 0 from the zeroed address, so bind picks a free one and getsockname reads it
    // back for Url(). Nothing calls accept: the kernel completes connections from the listen
    // queue, so a client connects and then waits.
    SilentServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        ::listen(fd_, 16);
    }
    ~SilentServer() { ::close(fd_); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/x"; }

  private:
    int fd_ = -1;
    int port_ = 0;
};

void BM_PumpWhileAnswerHangs(benchmark::State& state) {
    SilentServer server;
    platform::http::HttpClient client;
    platform::http::HttpRequest request;
    request.url = server.Url();
    // Must outlast the measurement, or the request would end and the pump would have nothing to
    // wait for. 300 s over 2000 iterations allows 150 ms per pump.
    request.timeout = std::chrono::minutes(5);
    client.Send(request, [](const platform::http::HttpResponse&) {});
    double longest = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        client.Pump();
        // Keeps the maximum because one stalled pump would vanish in the mean over 2000.
        longest = std::max(longest, std::chrono::duration<double, std::milli>(
                                        std::chrono::steady_clock::now() - t0)
                                        .count());
    }
    state.counters["longest_ms"] = longest;
    state.counters["in_flight"] = static_cast<double>(client.InFlight());
}
BENCHMARK(BM_PumpWhileAnswerHangs)->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
