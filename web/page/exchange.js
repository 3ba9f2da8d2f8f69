// How a page exchanges values with a module of the logic (web/exchange.h):
// texts go to the module as UTF-8 in its request buffer; every answer comes
// back in its reply buffer, as JSON or as a file's bytes.

const encoder = new TextEncoder();
const decoder = new TextDecoder();

export function Exchange(module) {
  const ReplyBytes = (at) => module.HEAPU8.subarray(at, at + module._zorbelin_reply_size());

  // Room for a request of size bytes, in the module's memory as it is once
  // the room is made (it may have grown).
  function RequestView(size) {
    const at = module._zorbelin_request(size);
    return new DataView(module.HEAPU8.buffer, module.HEAPU8.byteOffset + at, size);
  }

  return Object.freeze({
    RequestView,
    // The texts, each as its length and its bytes, after their count.
    Request(texts) {
      const encoded = texts.map((text) => encoder.encode(String(text)));
      const view = RequestView(encoded.reduce((sum, bytes) => sum + 4 + bytes.length, 4));
      view.setUint32(0, encoded.length, true);
      let offset = 4;
      for (const bytes of encoded) {
        view.setUint32(offset, bytes.length, true);
        new Uint8Array(view.buffer, view.byteOffset + offset + 4, bytes.length).set(bytes);
        offset += 4 + bytes.length;
      }
    },
    // The reply to the call that answered at, read as JSON.
    Answer: (at) => JSON.parse(decoder.decode(ReplyBytes(at))),
    // The reply as bytes of their own, which outlive the next call.
    Bytes: (at) => ReplyBytes(at).slice(),
  });
}
