// WebHttp: the browser's way out for Http: fetch, with a timeout that aborts it. Replies come
// back on the browser's one thread, between frames.
#pragma once

#include "platform/Http.hpp"

namespace plv {

class WebHttp : public HttpTransport {
public:
  void send(const HttpRequest &request, std::function<void(HttpReply)> done) override;
};

} // namespace plv
