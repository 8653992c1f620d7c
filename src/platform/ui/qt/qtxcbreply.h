#pragma once

#include <cstdlib>
#include <memory>

// xcb hands each reply over in memory of its own from malloc, for the caller to free; a null
// reply stands for an error or a lost connection.
struct TXcbReplyFree {
    void operator()(void* reply) const { std::free(reply); }
};

template <class TReply>
using TXcbReply = std::unique_ptr<TReply, TXcbReplyFree>;
