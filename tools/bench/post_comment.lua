-- wrk: every request posts the same comment (the ticket is in the URL).
wrk.method = "POST"
wrk.body = '{"body":"Benchmark comment: the printer works again."}'
wrk.headers["Content-Type"] = "application/json"
