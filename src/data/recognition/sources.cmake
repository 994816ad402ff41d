# Game identification: the recognition chain (the normalising head, the evidence layer with its
# title proof, catalog corroboration and text-only fallback, the provider switch), label codes, retail barcodes (the GTIN rules and the reader's port), the
# port of the on-device text reader, the holder of the on-device model engine, the recognition
# prompt, the model answer and its parse, the Gemini and chat-completions clients, and the
# recognizers over them.
list(APPEND CARTAVO_DATA_SOURCES
  recognition/FreeGameRecognitionRepository.cpp
  recognition/GeminiGameRecognitionRepository.cpp
  recognition/LabelCodeParser.cpp
  recognition/NormalizingGameRecognitionRepository.cpp
  recognition/OcrAssistedGameRecognitionRepository.cpp
  recognition/ProviderSelectingGameRecognitionRepository.cpp
  recognition/OpenVlmGameRecognitionRepository.cpp
  recognition/RecognitionPrompt.cpp
  recognition/barcode/BarcodeSymbol.cpp
  recognition/barcode/BarcodeTitleLookup.cpp
  recognition/barcode/Gtin.cpp
  recognition/dto/RecognitionJson.cpp
  recognition/evidence/CatalogCorroboration.cpp
  recognition/evidence/EvidenceWords.cpp
  recognition/evidence/TitleProof.cpp
  recognition/mapper/RecognitionMapper.cpp
  recognition/remote/GeminiApi.cpp
  recognition/remote/JsonFence.cpp
  recognition/remote/ModelErrorBody.cpp
  recognition/remote/OpenVlmApi.cpp)
