#pragma once
// Starts the local game server for a test on a free 127.0.0.1 port and stops it again:
// either the real `stairduel-server` executable as a child process, or the same server on a
// thread of the test process. Each gets a fresh database folder (removed afterwards) unless
// the test names one. stop() and start() again keep the port and the database, so a test
// can take the server away and bring it back.
//
//     ServerProcess srv;                 // the real executable
//     ASSERT_TRUE(srv.start()) << srv.error();
//     point_client_at(srv.base_url());   // "http://127.0.0.1:<port>/"
//     srv.stop();                        // requests now fail to connect
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace server {
class GameServer;
}

namespace game {

struct ServerProcessOptions {
    bool in_process = false;  // a thread of this process instead of the executable
    std::string config_path;  // the configuration content; "" the built-in content
    std::string config_text;  // without a path: content written as the data folder's configuration
    std::string data_dir;     // "" a fresh temporary folder, removed by the destructor
    // Unix seconds the server reads as now (in-process only; a child reads the system clock).
    std::function<std::int64_t()> clock;
    std::int64_t league_players = 0;   // sign-ups that start a league contest; 0 the server's default
};

// The options for a server on a thread of the test process.
inline ServerProcessOptions in_process_options() {
    ServerProcessOptions o;
    o.in_process = true;
    return o;
}
// The options for the real executable, or the in-process server when `in_process`.
inline ServerProcessOptions server_options(bool in_process) {
    ServerProcessOptions o;
    o.in_process = in_process;
    return o;
}

class ServerProcess {
public:
    explicit ServerProcess(ServerProcessOptions options = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Starts the server and waits until it listens; false with error() when it cannot.
    bool start();
    void stop();
    bool running() const;

    int port() const { return port_; }
    std::string base_url() const;  // ends with "/", as the client's base addresses do
    const std::string& data_dir() const { return data_dir_; }
    const std::string& error() const { return error_; }
    // The server object itself in in-process mode; nullptr for a child.
    server::GameServer* in_process_server() const { return server_.get(); }

    // Operator tools: a one-time transfer code for a player ("" when it has none), and a
    // mailbox item (`item_json` the reward list, e.g. "[1,500]").
    std::string issue_transfer_code(const std::string& uuid);
    bool send_mail(const std::string& uuid, const std::string& details, const std::string& item_json);

private:
    bool start_child();
    bool start_in_process();
    // Runs the executable once with the database and these arguments; its output, or nothing.
    bool run_tool(const std::vector<std::string>& args, std::string* out);

    ServerProcessOptions options_;
    std::string data_dir_;
    bool own_data_dir_ = false;
    int port_ = 0;
    int pid_ = -1;
    std::unique_ptr<server::GameServer> server_;
    std::string error_;
};

}  // namespace game
