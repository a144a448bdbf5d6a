# The concurrency kit: the active object, the bounded queue and the newest-value writer that every thread and every queue
# between threads of the system is built from. Its own small target (the standard library,
# threads and log4cpp only) so that the platform layers can use it without the foundation
# library; wq_xutil passes it on to everything built on the foundation.
add_library(wq_concurrency STATIC
  ${CMAKE_CURRENT_LIST_DIR}/concurrency/ActiveObject.cpp ${CMAKE_CURRENT_LIST_DIR}/concurrency/ActiveObject.h
  ${CMAKE_CURRENT_LIST_DIR}/concurrency/BoundedQueue.h
  ${CMAKE_CURRENT_LIST_DIR}/concurrency/LatestWriter.h
)
target_link_libraries(wq_concurrency PUBLIC wq_options Threads::Threads PRIVATE Log4cpp::Log4cpp)
wq_private_archive(wq_concurrency)
target_link_libraries(wq_xutil PUBLIC wq_concurrency)

wq_add_test(concurrency_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/concurrency/tests/ActiveObjectTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/concurrency/tests/BoundedQueueTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/concurrency/tests/LatestWriterTest.cpp
  LIBS wq_concurrency Log4cpp::Log4cpp
)

# BoundedQueue beside a plain mutex and deque, in the same run (`make bench`).
wq_add_bench(concurrency_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/concurrency/bench/QueueBench.cpp LIBS wq_concurrency)
