# SPDX-License-Identifier: BSD-3-Clause
# Audio recordings for the tests, benchmarks and demo, made once in the build tree from real
# speech: espeak-ng speaks a text, and make_audio_fixture (tests/support) resamples the recording
# and repeats it to the wanted length, rate and channel count.
#
# Each set is a target that makes its files in ${LARKSPUR_AUDIO_DIR} (one directory, so that the
# custom commands are visible to it); a program that reads them depends on the set with
# larkspur_use_audio(<program> <set>), which also tells it the folder as LARKSPUR_AUDIO_DIR.
# "speech.wav" is espeak-ng's own recording (22.05 kHz mono). espeak-ng and libsndfile are
# required: a missing one fails the configure.

find_program(LARKSPUR_ESPEAK espeak-ng REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
set(LARKSPUR_AUDIO_DIR ${PROJECT_BINARY_DIR}/audio)

if(NOT TARGET larkspur_make_audio_fixture)
    add_executable(larkspur_make_audio_fixture
                   ${PROJECT_SOURCE_DIR}/tests/support/make_audio_fixture.cpp)
    target_link_libraries(larkspur_make_audio_fixture PRIVATE PkgConfig::SNDFILE)
    set(_text "The waveform is drawn from a real recording. Every bar shows the loudest and the \
quietest moment of its slice, so words stand tall and the pauses between them lie flat. Click \
anywhere to jump to that moment, or let the player carry the position along.")
    add_custom_command(OUTPUT ${LARKSPUR_AUDIO_DIR}/speech.wav
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${LARKSPUR_AUDIO_DIR}
                       COMMAND ${LARKSPUR_ESPEAK} -v en -s 150 -w ${LARKSPUR_AUDIO_DIR}/speech.wav
                               "${_text}"
                       COMMENT "Speaking the audio fixtures' recording with espeak-ng" VERBATIM)
endif()

# larkspur_audio_set(<set> <file>:<rate>:<seconds>[:<channels>] ...): files are .wav or .flac.
function(larkspur_audio_set set)
    set(files ${LARKSPUR_AUDIO_DIR}/speech.wav)
    foreach(fixture IN LISTS ARGN)
        string(REPLACE ":" ";" fields "${fixture}")
        list(GET fields 0 name)
        list(GET fields 1 rate)
        list(GET fields 2 seconds)
        set(channels 1)
        list(LENGTH fields n)
        if(n GREATER 3)
            list(GET fields 3 channels)
        endif()
        set(out ${LARKSPUR_AUDIO_DIR}/${name})
        add_custom_command(OUTPUT ${out}
                           COMMAND larkspur_make_audio_fixture ${LARKSPUR_AUDIO_DIR}/speech.wav
                                   ${out} ${rate} ${seconds} ${channels}
                           DEPENDS ${LARKSPUR_AUDIO_DIR}/speech.wav larkspur_make_audio_fixture
                           COMMENT "Making ${name}" VERBATIM)
        list(APPEND files ${out})
    endforeach()
    add_custom_target(${set} DEPENDS ${files})
endfunction()

function(larkspur_use_audio program set)
    add_dependencies(${program} ${set})
    target_compile_definitions(${program} PRIVATE LARKSPUR_AUDIO_DIR="${LARKSPUR_AUDIO_DIR}")
endfunction()

if(LARKSPUR_BUILD_TESTS)
    # Mono and stereo speech; the long one (2.9 million samples) is summarised in the background.
    larkspur_audio_set(larkspur_audio_tests speech_stereo.wav:44100:12:2
                       speech_stereo.flac:44100:12:2 speech_long.wav:16000:180)
endif()
if(LARKSPUR_BUILD_EXAMPLES)
    larkspur_audio_set(larkspur_audio_demo)
endif()
if(LARKSPUR_BUILD_BENCHMARKS)
    # An hour at 44.1 kHz as WAV and FLAC, and ten hours at 16 kHz as FLAC (1.1 GB as WAV).
    larkspur_audio_set(larkspur_audio_bench hour.wav:44100:3600 hour.flac:44100:3600
                       tenhours.flac:16000:36000)
endif()
