/*
 * Runs web requests on a worker thread and gives their answers back on the thread that calls
 * input(). start() numbers a request, keeps its callback in waiting_ and passes the job to the
 * worker. The worker turns jobs into curl transfers, drives them together and builds each
 * response, decoding pictures on the way. input() then matches finished answers to callbacks by
 * number. Only the two queues and the stop flag are shared between the threads, under one mutex;
 * callbacks never leave the calling side.
 */
#include "platform/web/curl_web_requests.h"

#include <curl/curl.h>

#include <mutex>
#include <thread>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/web/picture_decoding.h"

namespace rl {

enum class WebJobKind { text, image, post };

struct WebJob {
    std::uint64_t id = 0;
    WebJobKind kind = WebJobKind::text;
    std::string address;
    std::string body;          ///< post only
    std::string content_type;  ///< post only
    WebLimits limits;
};

namespace {

struct Finished {
    std::uint64_t id = 0;
    WebResponse response;
};

/// One transfer in flight; owned by the worker thread.
struct Transfer {
    WebJob job;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string received;
    std::size_t limit = 0;
    bool over_limit = false;
    char detail[CURL_ERROR_SIZE] = {};

    // The handle must already be out of the multi handle, as collect_done() and ~Worker() arrange.
    // Both calls accept null, so a transfer without headers needs no special case.
    ~Transfer() {
        curl_slist_free_all(headers);
        curl_easy_cleanup(easy);
    }
};

std::size_t receive(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // Checked before appending, so `received` never grows past the limit. With a limit of 262144
    // and 250000 bytes held, a chunk of 16384 would make 266384 and is refused whole.
    if (transfer.received.size() + bytes > transfer.limit) {
        transfer.over_limit = true;
        return 0;  // anything short of `bytes` makes curl stop the transfer
    }
    transfer.received.append(data, bytes);
    return bytes;
}

std::size_t body_limit(const WebJob& job) {
    // The answer to a post counts as text.
    return job.kind == WebJobKind::image ? job.limits.image_bytes : job.limits.text_bytes;
}

// Curl keeps pointers into the Transfer (the write target, the error buffer, the post body), so it
// must stay at one heap address until its handle is cleaned up.
std::unique_ptr<Transfer> make_transfer(WebJob job) {
    auto transfer = std::make_unique<Transfer>();
    transfer->job = std::move(job);
    transfer->limit = body_limit(transfer->job);
    CURL* easy = transfer->easy = curl_easy_init();
    const WebJob& j = transfer->job;
    curl_easy_setopt(easy, CURLOPT_URL, j.address.c_str());
    // Time-outs must work without signals, which are unsuitable away from the main thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, j.limits.network ? "http,https,file" : "file");
    // Narrower than the line above: a server's redirect cannot lead to a local file.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(j.limits.max_redirects));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, j.limits.connect_milliseconds);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, j.limits.total_milliseconds);
    // Stops early when the server announces a larger size; receive() covers answers whose size is
    // not known beforehand.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer->limit));
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "ridgeline");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->detail);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    if (j.kind == WebJobKind::post) {
        transfer->headers = curl_slist_append(nullptr, ("Content-Type: " + j.content_type).c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
        // With the size given, the body may contain zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(j.body.size()));
        // Curl does not copy this body; it reads it from the job stored in the transfer.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, j.body.c_str());
    }
    return transfer;
}

std::string failure_text(const Transfer& transfer, CURLcode code) {
    const std::string& address = transfer.job.address;
    // Looked at first, because a stop by receive() reaches curl as a mere write error, which would
    // hide the real reason.
    if (transfer.over_limit || code == CURLE_FILESIZE_EXCEEDED) {
        return "the answer from " + address + " is larger than " + std::to_string(transfer.limit) + " bytes";
    }
    std::string text = "cannot fetch " + address + ": " + curl_easy_strerror(code);
    if (transfer.detail[0] != '\0') text += std::string(" (") + transfer.detail + ")";
    return text;
}

WebResponse response_of(Transfer& transfer, CURLcode code) {
    WebResponse response;
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    const bool file = transfer.job.address.rfind("file://", 0) == 0;
    // Files have no HTTP status, so curl reports 0; a file read successfully is given 200 to look
    // like any good answer.
    response.status = code == CURLE_OK && file ? 200 : static_cast<int>(status);
    if (code != CURLE_OK) {
        response.error = failure_text(transfer, code);
    } else if (response.http_error()) {
        response.error = transfer.job.address + " answered with HTTP status " + std::to_string(response.status);
    } else if (transfer.job.kind == WebJobKind::image) {
        std::string why;
        // Decoding happens here on the worker thread, so a large picture does not hold up the main
        // loop.
        if (auto picture = decode_picture(transfer.received, why)) {
            response.image = std::make_shared<const Image>(std::move(*picture));
        } else {
            response.error = "the picture from " + transfer.job.address + " cannot be used: " + why;
        }
        return response;  // a picture's bytes are not kept twice
    }
    // Also reached after a failure or an HTTP error status, so the body may hold a server's error
    // page or a partial answer beside `error`.
    response.body = std::move(transfer.received);
    return response;
}

}  // namespace

struct CurlWebRequests::Worker {
    std::mutex mutex;
    std::vector<WebJob> incoming;    // guarded by mutex
    std::vector<Finished> finished;  // guarded by mutex
    bool stopping = false;           // guarded by mutex
    CURLM* multi = nullptr;
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers;  // worker thread only
    std::thread thread;

    Worker() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
        // Started last, as run() uses the multi handle at once.
        thread = std::thread([this] { run(); });
    }

    // The wakeup cuts a poll short so that the join need not wait it out. After the join no other
    // thread touches the transfers; those still running are dropped without an answer, each handle
    // leaving the multi handle before it is cleaned up.
    ~Worker() {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        curl_multi_wakeup(multi);
        thread.join();
        for (auto& [easy, transfer] : transfers) curl_multi_remove_handle(multi, easy);
        transfers.clear();
        curl_multi_cleanup(multi);
        curl_global_cleanup();
    }

    void submit(WebJob job) {
        {
            const std::lock_guard lock(mutex);
            incoming.push_back(std::move(job));
        }
        curl_multi_wakeup(multi);
    }

    std::vector<Finished> take_finished() {
        const std::lock_guard lock(mutex);
        return std::exchange(finished, {});
    }

private:
    /// False once the requests are to stop.
    bool take_incoming() {
        std::vector<WebJob> jobs;
        {
            const std::lock_guard lock(mutex);
            if (stopping) return false;
            // Swapped out so that the lock is not held while the transfers are set up.
            jobs.swap(incoming);
        }
        for (WebJob& job : jobs) {
            auto transfer = make_transfer(std::move(job));
            curl_multi_add_handle(multi, transfer->easy);
            transfers.emplace(transfer->easy, std::move(transfer));
        }
        return true;
    }

    void collect_done() {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            // Copied now, because removing the handle below invalidates the message.
            const CURLcode code = message->data.result;
            curl_multi_remove_handle(multi, easy);
            auto node = transfers.extract(easy);
            Finished done{node.mapped()->job.id, response_of(*node.mapped(), code)};
            // Locked only after the response is built, so take_finished() never waits for a
            // picture to decode.
            const std::lock_guard lock(mutex);
            finished.push_back(std::move(done));
        }
    }

    void run() {
        while (take_incoming()) {
            int running = 0;
            curl_multi_perform(multi, &running);
            collect_done();
            // Sleeps until a transfer has activity, a wakeup comes or a second passes. A wakeup
            // sent while the thread is busy ends the next poll at once, so a new job does not
            // wait.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
    }
};

CurlWebRequests::CurlWebRequests(Engine& engine) : engine_(engine), worker_(std::make_unique<Worker>()) {}

CurlWebRequests::~CurlWebRequests() {
    // Joins the thread first. Callbacks still waiting are destroyed without being called.
    worker_.reset();
    // Installed by reference: nobody may reach it once it is gone.
    if (engine_.services().find<WebRequests>() == this) engine_.services().remove<WebRequests>();
}

void CurlWebRequests::start(WebJob job, Done done) {
    job.id = next_id_++;
    job.limits = limits_;
    // Stored before the job is submitted, so an answer finds its callback however fast it comes.
    waiting_.emplace(job.id, std::move(done));
    worker_->submit(std::move(job));
}

void CurlWebRequests::get(std::string_view address, Done done) {
    start(WebJob{0, WebJobKind::text, std::string(address), {}, {}, {}}, std::move(done));
}

void CurlWebRequests::get_image(std::string_view address, Done done) {
    start(WebJob{0, WebJobKind::image, std::string(address), {}, {}, {}}, std::move(done));
}

void CurlWebRequests::post(std::string_view address, std::string body, std::string_view content_type, Done done) {
    start(WebJob{0, WebJobKind::post, std::string(address), std::move(body), std::string(content_type), {}},
          std::move(done));
}

void CurlWebRequests::input() {
    for (Finished& finished : worker_->take_finished()) {
        const auto it = waiting_.find(finished.id);
        if (it == waiting_.end()) continue;
        // Taken out and erased before the call, because the callback may start a new request, and
        // adding to waiting_ can invalidate the iterator.
        Done done = std::move(it->second);
        waiting_.erase(it);
        if (done) done(finished.response);
    }
}

}  // namespace rl
